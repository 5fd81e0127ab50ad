#pragma once

#include <QImage>
#include <QSize>

// The canvas's backdrop: the sky stretched over size, in physical pixels at
// ratio.
QImage skyBackdrop(const QImage& sky, QSize size, qreal devicePixelRatio);

#pragma once

#include <QStringList>

// One Zumblo per user: the first start answers the later ones, which hand
// it the files of their command line and end.
namespace OneCopy {

// Hands the files to the copy already running and returns true (this start
// then ends). Otherwise this copy answers later starts from now on, until the
// application object goes, and it returns false.
bool handOver(const QStringList& files);

// Opens this start's own files once start-up has ended (call after Launch).
void openWhenStarted(const QStringList& files);

// What the running copy does with a later start: its main window comes to
// the front, and its files open as the Open command opens them, once
// start-up has ended.
void receive(const QStringList& files);

// Stops answering and forgets what waits for the end of start-up (when the
// application object goes, and between test cases).
void reset();

} // namespace OneCopy

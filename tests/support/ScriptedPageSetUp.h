#pragma once

#include "platform/PageSetUp.h"

#include <stdexcept>

namespace testsupport {

// A page set-up whose dialog answers as the test says, and whose page the
// test chooses.
class ScriptedPageSetUp : public platform::PageSetUp {
public:
    enum class Answer { Confirm, Cancel, Fail };

    explicit ScriptedPageSetUp(QPageLayout page, int dotsPerInch = 72)
        : layout(std::move(page))
        , dpi(dotsPerInch)
    {
    }

    bool ShowDialog() override
    {
        ++dialogs;
        if (answer == Answer::Fail)
            throw std::runtime_error("the page-setup dialog failed");
        if (answer == Answer::Confirm)
            layout = confirmed;
        return answer == Answer::Confirm;
    }

    QPageLayout pageLayout() const override
    {
        if (failToRead)
            throw std::runtime_error("the page set-up cannot be read");
        return layout;
    }

    int resolution() const override { return dpi; }

    void setLandscape(bool landscape) override
    {
        if (failToRead)
            throw std::runtime_error("the page set-up cannot be changed");
        // Qt turns the page; others report the paper as it lies whatever
        // the orientation.
        if (turnsWithOrientation)
            layout.setOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    }

    Answer answer = Answer::Confirm;
    // What the user leaves in the dialog when confirming.
    QPageLayout confirmed;
    QPageLayout layout;
    int dpi;
    bool turnsWithOrientation = true;
    bool failToRead = false;
    int dialogs = 0;
};

} // namespace testsupport

/*
 * Resets the game's globals, applies a language's texts to the help and score windows, and fills
 * the score window from the counters before showing it modally.
 */
#include "game/TolunBug.h"

#include "game/GameTexts.h"
#include "game/MW.h"
#include "game/WBilan.h"
#include "game/WHelp.h"
#include "localization/TolunBasic.h"
#include "platform/ModalShow.h"
#include "platform/Trunc.h"

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

namespace TolunBug {

void reset()
{
    MaxVx = kDefaultMaxVx;
    NombreDeParties = {};
    NombreDeFrelonsAbbatus = {};
    NombreDeTirs = {};
    platform::clearTexts(game::tolunBugTexts());
}

void LangageBug()
{
    // A language without game texts leaves titles and captions as they were, though the help text
    // below is still set from StrHelp.
    if (const GameTexts* texts = game::gameTextsFor(TolunBasic::Langage)) {
        platform::assignTexts(game::tolunBugTexts(), TolunBasic::Langage);
        WHelp& help = WHelp::instance();
        help.setWindowTitle(texts->helpTitle);
        help.PBHide().setText(texts->hideCaption);
        WBilan::instance().setWindowTitle(texts->bilanTitle);
        // The main window's texts follow only once the main window exists.
        if (MW::exists())
            MW::instance().ShowRest();
    }
    WHelp::instance().TAHelp().setPlainText(StrHelp);
}

std::int32_t score(std::int32_t parties, std::int32_t abattus, std::int32_t tirs)
{
    // Squared in 64 bits: 50000 hornets downed would overflow 32 bits.
    const std::int64_t squared = std::int64_t { abattus } * abattus;
    // Example: 4 games, 2 hornets downed, 8 shots give 4 / 4 / 8 * 100 = 12.5, cut to 12.
    return platform::trunc(static_cast<double>(squared) / parties / tirs * 100);
}

void ShowResult()
{
    WBilan& bilan = WBilan::instance();
    bilan.LabelNombreDeParties().setText(StrNbrParties + QString::number(NombreDeParties));
    bilan.LabelNombreDeFrelonsAbattus().setText(StrNbrAbattus + QString::number(NombreDeFrelonsAbbatus));
    bilan.LabelNombreDeTirs().setText(StrNbrTirs + QString::number(NombreDeTirs));
    // No shot, no score: the line would otherwise keep the last score shown,
    // or the layout's sample line.
    const std::int32_t points = NombreDeTirs > 0 ? score(NombreDeParties, NombreDeFrelonsAbbatus, NombreDeTirs) : 0;
    bilan.LabelScore().setText(StrScore + QString::number(points));
    platform::showModal(bilan);
}

} // namespace TolunBug

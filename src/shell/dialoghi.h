#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

class QWidget;

namespace orvek::shell {

inline constexpr QLatin1StringView FILTRO_PDF{"PDF (*.pdf)"};
// Lists exported for a spreadsheet.
inline constexpr QLatin1StringView FILTRO_CSV{"CSV (*.csv)"};
// Scans and photos of documents: images and PDF.
inline constexpr QLatin1StringView FILTRO_IMMAGINI_PDF{
    "Immagini e PDF (*.png *.jpg *.jpeg *.gif *.bmp *.webp *.tif *.tiff *.heic *.pdf)"};

// What a save dialog was asked to show.
struct RichiestaSalvataggio {
    QString titolo;
    QString percorsoProposto;
    QString filtro;
};

// The native dialogs of the program, all through here so that tests can answer them in advance
// and no test ever waits on a real window.
class Dialoghi {
public:
    // Shows the native save dialog on the proposed name in the user's Documents folder and returns
    // the chosen path, or nothing when the user cancels. The chosen path becomes writable for the
    // next write to exactly that path (see scriviFile).
    static std::optional<QString> salvaFile(QWidget* genitore, const QString& titolo,
                                            const QString& nomeProposto, const QString& filtro);

    // Shows a native message dialog and waits until the user closes it. Under tests nothing is
    // shown: the message is only remembered.
    static void messaggio(QWidget* genitore, const QString& titolo, const QString& testo);
    // Tests: the title and text of the last message dialog.
    static std::optional<std::pair<QString, QString>> ultimoMessaggio();

    // Tests: the answer of the next save dialog, which then does not show itself; nothing means
    // that the user cancels. Answers are used in the order given.
    static void prossimoNomeFile(std::optional<QString> risposta);
    // Tests: what the last save dialog was asked to show.
    static std::optional<RichiestaSalvataggio> ultimaRichiesta();
    // Shows the native open dialog limited by `filtro` and returns the chosen file, or nothing
    // when the user cancels. Under tests it answers from prossimoFileDaAprire and never shows.
    static std::optional<QString> apriFile(QWidget* genitore, const QString& titolo,
                                           const QString& filtro);
    // Tests: the answer of the next open dialog; nothing means that the user cancels.
    static void prossimoFileDaAprire(std::optional<QString> risposta);
    // Tests: the filter the last open dialog was asked to show.
    static std::optional<QString> ultimoFiltroApertura();

    // Tests: forgets prepared answers, the last request and the path last chosen.
    static void azzera();

    // True, once, when `percorso` is the path the user chose in the last save dialog.
    static bool consumaScelta(const QString& percorso);

    // Shows the native open dialog for pictures, several at once, and returns the chosen paths
    // (none when the user cancels).
    static QStringList apriImmagini(QWidget* genitore, const QString& titolo);
    // Tests: the paths the next open dialog returns, without showing itself.
    static void prossimeImmagini(QStringList percorsi);
};

} // namespace orvek::shell

/*
 * Puts the native save, open, picture and message dialogs behind static functions that share one
 * process-wide state. Each file dialog first takes a prepared answer from its own queue, then
 * throws if Qt's test mode is on, and only otherwise opens a real window. The save dialog also
 * leaves behind the chosen path, which consumaScelta later matches and clears, so one choice
 * grants one use.
 */
#include "shell/dialoghi.h"

#include "shared/lib/errore.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QList>
#include <QMessageBox>
#include <QStandardPaths>

namespace orvek::shell {

namespace {

struct Stato {
    // An entry holding nullopt is a prepared cancel, while an empty queue means that no answer was
    // prepared.
    QList<std::optional<QString>> risposte;
    std::optional<RichiestaSalvataggio> ultimaRichiesta;
    // Kept in normalizzato's form, so it must be compared only with paths passed through the same
    // function.
    std::optional<QString> scelta;
    std::optional<std::pair<QString, QString>> ultimoMessaggio;
    QList<std::optional<QString>> fileDaAprire;
    std::optional<QString> ultimoFiltroApertura;
    QList<QStringList> immagini;
};

Stato& stato()
{
    // Built on the first call, so no dialog function depends on the initialisation order of other
    // statics.
    static Stato s;
    return s;
}

QString normalizzato(const QString& percorso)
{
    // Makes the path absolute against the current directory and resolves dots textually, without
    // following symbolic links: "/tmp/a/../b.pdf" becomes "/tmp/b.pdf".
    return QDir::cleanPath(QFileInfo(percorso).absoluteFilePath());
}

} // namespace

std::optional<QString> Dialoghi::salvaFile(QWidget* genitore, const QString& titolo,
                                           const QString& nomeProposto, const QString& filtro)
{
    Stato& s = stato();
    const QString cartella = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    RichiestaSalvataggio richiesta{titolo, QDir(cartella).filePath(nomeProposto), filtro};
    s.ultimaRichiesta = richiesta;
    // Dropped before asking, so a cancel or the exception below cannot leave an earlier choice
    // usable.
    s.scelta.reset();

    std::optional<QString> risposta;
    if (!s.risposte.isEmpty()) {
        risposta = s.risposte.takeFirst();
    } else if (QStandardPaths::isTestModeEnabled()) {
        // A test that forgot to answer would otherwise hang on a window nobody sees.
        throw Errore(QStringLiteral("Nessuna risposta preparata per la finestra di salvataggio."));
    } else {
        const QString scelto = QFileDialog::getSaveFileName(genitore, richiesta.titolo,
                                                            richiesta.percorsoProposto, filtro);
        if (!scelto.isEmpty())
            risposta = scelto;
    }

    // An empty prepared answer counts as a cancel too. The caller gets the path as it was given;
    // only the remembered copy is normalised.
    if (risposta && !risposta->isEmpty())
        s.scelta = normalizzato(*risposta);
    else
        risposta.reset();
    return risposta;
}

void Dialoghi::messaggio(QWidget* genitore, const QString& titolo, const QString& testo)
{
    stato().ultimoMessaggio = std::pair{titolo, testo};
    if (QStandardPaths::isTestModeEnabled())
        return;
    QMessageBox::information(genitore, titolo, testo);
}

std::optional<std::pair<QString, QString>> Dialoghi::ultimoMessaggio()
{
    return stato().ultimoMessaggio;
}

void Dialoghi::prossimoNomeFile(std::optional<QString> risposta)
{
    stato().risposte.append(std::move(risposta));
}

std::optional<RichiestaSalvataggio> Dialoghi::ultimaRichiesta()
{
    return stato().ultimaRichiesta;
}

std::optional<QString> Dialoghi::apriFile(QWidget* genitore, const QString& titolo,
                                          const QString& filtro)
{
    Stato& s = stato();
    s.ultimoFiltroApertura = filtro;
    // Returned as prepared: unlike in salvaFile, an empty string is not turned into nullopt.
    if (!s.fileDaAprire.isEmpty())
        return s.fileDaAprire.takeFirst();
    if (QStandardPaths::isTestModeEnabled())
        throw Errore(QStringLiteral("Nessuna risposta preparata per la finestra di apertura."));
    const QString scelto = QFileDialog::getOpenFileName(genitore, titolo, {}, filtro);
    if (scelto.isEmpty())
        return std::nullopt;
    return scelto;
}

void Dialoghi::prossimoFileDaAprire(std::optional<QString> risposta)
{
    stato().fileDaAprire.append(std::move(risposta));
}

std::optional<QString> Dialoghi::ultimoFiltroApertura()
{
    return stato().ultimoFiltroApertura;
}

void Dialoghi::azzera()
{
    stato() = Stato{};
}

bool Dialoghi::consumaScelta(const QString& percorso)
{
    Stato& s = stato();
    // A path that does not match leaves the choice in place for a later call with the right one.
    if (!s.scelta || percorso.isEmpty() || *s.scelta != normalizzato(percorso))
        return false;
    s.scelta.reset();
    return true;
}

QStringList Dialoghi::apriImmagini(QWidget* genitore, const QString& titolo)
{
    Stato& s = stato();
    // An empty list in the queue stands for a cancel.
    if (!s.immagini.isEmpty())
        return s.immagini.takeFirst();
    if (QStandardPaths::isTestModeEnabled())
        throw Errore(QStringLiteral("Nessuna risposta preparata per la scelta delle immagini."));
    const QString cartella = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QFileDialog::getOpenFileNames(
        genitore, titolo, cartella,
        QStringLiteral("Immagini (*.png *.jpg *.jpeg *.gif *.webp *.bmp *.tif *.tiff *.heic)"));
}

void Dialoghi::prossimeImmagini(QStringList percorsi)
{
    stato().immagini.append(std::move(percorsi));
}

} // namespace orvek::shell

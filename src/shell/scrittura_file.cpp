/*
 * Writes whole files, either to a path the user chose in the save dialog or inside the allowed
 * folders. scriviFile first asks Dialoghi whether the path was chosen; if not,
 * destinazioneConsentita resolves it and compares it with the real allowed folders. Both routes
 * end in scriviIntero. The PDF and CSV exports show the dialog and then pass the chosen path to
 * scriviFile unchanged, so that it is recognised.
 */
#include "shell/scrittura_file.h"

#include "shared/lib/errore.h"
#include "shell/dialoghi.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

namespace orvek::shell {

namespace {

QString nonConsentito(const QString& percorso)
{
    return QStringLiteral("Scrittura non consentita: %1. ORVEK scrive file solo nelle cartelle "
                          "Documenti e Download o nel percorso scelto nella finestra di "
                          "salvataggio.")
        .arg(QDir::toNativeSeparators(percorso));
}

// The allowed folders as they really are on disk, links resolved, so that comparing text
// prefixes is enough.
QStringList cartelleConsentite()
{
    QStringList cartelle;
    for (const auto tipo : {QStandardPaths::DocumentsLocation, QStandardPaths::DownloadLocation}) {
        for (const QString& cartella : QStandardPaths::standardLocations(tipo)) {
            // canonicalFilePath is empty for a folder that does not exist. Such an entry must be
            // left out: in dentro it would become the prefix "/", which matches every absolute
            // path.
            const QString reale = QFileInfo(cartella).canonicalFilePath();
            if (!reale.isEmpty())
                cartelle.append(reale);
        }
    }
    return cartelle;
}

bool dentro(const QString& percorsoReale, const QStringList& cartelle)
{
    for (const QString& cartella : cartelle) {
        // The added slash keeps siblings out: "/home/u/Documents2/a.pdf" does not start with
        // "/home/u/Documents/".
        if (percorsoReale.startsWith(cartella + QLatin1Char('/')))
            return true;
    }
    return false;
}

// Where a write to `percorso` would land, or nothing when that is outside the allowed folders.
std::optional<QString> destinazioneConsentita(const QString& percorso)
{
    const QFileInfo info(percorso);
    const QString nome = info.fileName();
    if (nome.isEmpty() || nome == QLatin1StringView(".") || nome == QLatin1StringView(".."))
        return std::nullopt;
    // The folder must exist: resolving it removes ".." and links that would lead elsewhere.
    const QString cartella = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (cartella.isEmpty())
        return std::nullopt;
    const QString destinazione = cartella + QLatin1Char('/') + nome;
    const QStringList cartelle = cartelleConsentite();
    if (!dentro(destinazione, cartelle))
        return std::nullopt;
    // A link named like the file would carry the write to its target.
    const QFileInfo esistente(destinazione);
    // A link whose target does not exist resolves to an empty path, which lies in no folder, so it
    // is refused as well.
    if (esistente.isSymLink() && !dentro(esistente.canonicalFilePath(), cartelle))
        return std::nullopt;
    return destinazione;
}

void scriviIntero(const QString& percorso, const QByteArray& contenuto)
{
    QSaveFile file(percorso);
    // QSaveFile writes to a temporary file and puts it in place of the old one at commit, so a
    // failure at any of these steps leaves the old file untouched. A short write counts as a
    // failure.
    if (!file.open(QIODevice::WriteOnly) || file.write(contenuto) != contenuto.size() ||
        !file.commit()) {
        // Read before cancelWriting, which may replace the reason with its own.
        const QString motivo = file.errorString();
        file.cancelWriting();
        throw Errore(QStringLiteral("Impossibile scrivere il file %1: %2")
                         .arg(QDir::toNativeSeparators(percorso), motivo));
    }
}

} // namespace

void scriviFile(const QString& percorso, const QByteArray& contenuto)
{
    if (Dialoghi::consumaScelta(percorso)) {
        scriviIntero(percorso, contenuto);
        return;
    }
    const std::optional<QString> destinazione = destinazioneConsentita(percorso);
    if (!destinazione)
        throw Errore(nonConsentito(percorso));
    // Writes to the resolved path that was checked, not to the one passed in.
    scriviIntero(*destinazione, contenuto);
}

std::optional<QString> salvaPdf(QWidget* genitore, const QString& nomeProposto,
                                const QByteArray& contenuto)
{
    const std::optional<QString> scelto = Dialoghi::salvaFile(genitore, QStringLiteral("Salva PDF"),
                                                              nomeProposto, QString(FILTRO_PDF));
    if (!scelto)
        return std::nullopt;
    scriviFile(*scelto, contenuto);
    return scelto;
}

std::optional<QString> salvaCsv(QWidget* genitore, const QString& nomeProposto,
                                const QByteArray& contenuto)
{
    const std::optional<QString> scelto = Dialoghi::salvaFile(
        genitore, QStringLiteral("Esporta CSV"), nomeProposto, QString(FILTRO_CSV));
    if (!scelto)
        return std::nullopt;
    scriviFile(*scelto, contenuto);
    return scelto;
}

} // namespace orvek::shell

/*
 * Turns a file path into a checked logo ready for upload, and runs the save that stores the logo
 * and the firm's row. leggiFileLogo works synchronously and returns a refusal as text to show,
 * while salvaImpresa is a coroutine whose failures arrive as exceptions.
 */
#include "modules/impresa/casi/salvataggio_impresa.h"

#include "shared/lib/errore.h"
#include "shared/nhost/query_client.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeDatabase>

namespace orvek::impresa {

namespace {

// A logo is a small picture: anything larger is a photo chosen by mistake.
constexpr qint64 MASSIMO_LOGO = 2 * 1024 * 1024;

} // namespace

std::variant<FileDaCaricare, QString> leggiFileLogo(const QString& percorso)
{
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Impossibile leggere il file scelto.");
    // The size is tested before readAll, so an oversized file is not loaded; exactly 2097152 bytes
    // still passes.
    if (file.size() > MASSIMO_LOGO)
        return QStringLiteral("Il logo supera 2 MB: scegli un’immagine più leggera.");
    FileDaCaricare logo{QFileInfo(percorso).fileName(), {}, file.readAll()};
    if (QImage::fromData(logo.contenuto).isNull())
        return QStringLiteral("Il file scelto non è un’immagine PNG o JPEG leggibile.");
    // The type comes from the bytes, so a PNG named logo.jpg is still sent as image/png.
    logo.tipo = QMimeDatabase().mimeTypeForData(logo.contenuto).name();
    return logo;
}

QCoro::Task<void> salvaImpresa(QString id, DatiImpresa dati,
                               std::optional<FileDaCaricare> nuovoLogo)
{
    if (nuovoLogo) {
        const auto archivio = archivioAttivo();
        if (!archivio)
            throw Errore(QStringLiteral("Caricamento del file non riuscito."));
        auto caricamento = archivio->carica(std::move(*nuovoLogo), QStringLiteral("documenti"));
        const FileArchiviato archiviato = co_await caricamento;
        // Replaces the id the form carried. A failed upload throws before this point and leaves
        // the row untouched.
        dati.logo_file_id = archiviato.id;
    }
    auto aggiornamento = aggiornaImpresa(queryClient(), id, std::move(dati));
    co_await aggiornamento;
}

} // namespace orvek::impresa

#pragma once

#include "shared/nhost/archivio.h"

#include <exception>
#include <memory>

namespace orvek {

class ClientNhost;

// The live archive: the backend's file storage. Every failure becomes an Errore whose message
// is the one messaggioArchivio extracts.
class ArchivioNhost : public Archivio {
public:
    explicit ArchivioNhost(std::shared_ptr<ClientNhost> client);

    QCoro::Task<FileArchiviato> carica(FileDaCaricare file,
                                       QString bucket = QStringLiteral("default")) override;
    QCoro::Task<QUrl> url(QString id) override;
    QCoro::Task<void> elimina(QString id) override;
    // Scaled by the storage at the file's own path; JPEG at quality QUALITA_MINIATURE.
    QCoro::Task<QByteArray> miniatura(QString id, QSize misura) override;

    static constexpr int QUALITA_MINIATURE = 80;

private:
    std::shared_ptr<ClientNhost> m_client;
};

// The message shown for a failed archive operation: the storage's own explanation from the reply
// body (`error.message`, `error` as text, `message`), else the failure's own message, else
// "Caricamento del file non riuscito.".
QString messaggioArchivio(const std::exception_ptr& errore);

} // namespace orvek

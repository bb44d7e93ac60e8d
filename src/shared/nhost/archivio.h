#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace orvek {

// A file as the archive reports it after storing it.
struct FileArchiviato {
    QString id;
    QString nome;
    qint64 dimensione = 0;
};

// A file to store: its name, its MIME type and its bytes.
struct FileDaCaricare {
    QString nome;
    QString tipo;
    QByteArray contenuto;
};

// Where document scans and journal photos are kept. Every failure is an Errore with the
// message the caller shows.
class Archivio {
public:
    virtual ~Archivio() = default;
    virtual QCoro::Task<FileArchiviato> carica(FileDaCaricare file,
                                               QString bucket = QStringLiteral("default")) = 0;
    virtual QCoro::Task<QUrl> url(QString id) = 0;
    virtual QCoro::Task<void> elimina(QString id) = 0;

    // The stored picture scaled by the archive to cover `misura` and cropped to it, as image
    // bytes: what a thumbnail shows, a few kilobytes instead of a whole photo. This default,
    // for an archive that cannot scale, gives the whole file behind url(id), which the caller
    // scales while decoding; an address that answers with an error gives no bytes.
    virtual QCoro::Task<QByteArray> miniatura(QString id, QSize misura);

    // The file behind an address that only this archive can resolve (the demonstration archive
    // keeps files in memory under demo: addresses); nothing for addresses to fetch over the
    // network. Image loading asks here first.
    virtual std::optional<FileDaCaricare> leggiInMemoria(const QUrl& indirizzo) const
    {
        Q_UNUSED(indirizzo);
        return std::nullopt;
    }
};

// The bytes behind a display address: the archive's own memory first, else the network
// (through Rete, so only the project's storage); none when it answers with an error status.
QCoro::Task<QByteArray> byteDiIndirizzo(QUrl indirizzo);

// The process-wide archive slot: written at start-up only; callers ask for it at each call.
void impostaArchivio(std::shared_ptr<Archivio> nuovo);
std::shared_ptr<Archivio> archivioAttivo();

} // namespace orvek

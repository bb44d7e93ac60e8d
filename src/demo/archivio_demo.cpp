/*
 * Stands in for the file storage with a hash from id to name, type and bytes. carica hands out the
 * id, url wraps it in an address, and leggi unwraps that address to find the file again.
 * leggiFileDemo does the same for callers that know just the active archive.
 */
#include "demo/archivio_demo.h"

#include "shared/immagini/immagini.h"
#include "shared/lib/errore.h"

#include <QFuture>
#include <QPromise>
#include <QThreadPool>
#include <qcoro/qcorofuture.h>

#include <memory>

namespace orvek::demo {

using namespace Qt::StringLiterals;

QCoro::Task<FileArchiviato> ArchivioDemo::carica(FileDaCaricare file, QString bucket)
{
    Q_UNUSED(bucket);
    // The counter goes up and is not lowered by elimina, so an old address cannot come to mean a
    // newer file.
    const QString id = u"file-demo-%1"_s.arg(m_contatore++);
    const FileArchiviato archiviato{id, file.nome, file.contenuto.size()};
    m_file.insert(id, FileDemo{file.nome, file.tipo, file.contenuto});
    co_return archiviato;
}

QCoro::Task<QUrl> ArchivioDemo::url(QString id)
{
    if (!m_file.contains(id))
        throw Errore(u"File \"%1\" non presente nell'archivio demo."_s.arg(id));
    QUrl indirizzo;
    indirizzo.setScheme(SCHEMA_DEMO.toString());
    // The bare id is the whole path, as in "demo:file-demo-1", and leggi looks up that same path
    // in m_file.
    indirizzo.setPath(id);
    co_return indirizzo;
}

QCoro::Task<QByteArray> ArchivioDemo::miniatura(QString id, QSize misura)
{
    const auto trovato = m_file.constFind(id);
    if (trovato == m_file.cend())
        throw Errore(u"File \"%1\" non presente nell'archivio demo."_s.arg(id));
    // QPromise can be moved but not copied; the shared pointer keeps the job copyable, as a
    // std::function needs, and keeps the promise alive until the job ends.
    auto promessa = std::make_shared<QPromise<QByteArray>>();
    QFuture<QByteArray> futuro = promessa->future();
    promessa->start();
    // The bytes are captured by value, so deleting the file or adding others while the job runs
    // does not touch them. The job must not use m_file, which belongs to the calling thread.
    QThreadPool::globalInstance()->start([promessa, byte = trovato->contenuto, misura] {
        const QImage immagine = immagini::decodificaCoprendo(byte, misura);
        promessa->addResult(immagine.isNull() ? QByteArray()
                                              : immagini::jpeg(immagine, QUALITA_MINIATURE));
        promessa->finish();
    });
    co_return co_await futuro;
}

QCoro::Task<void> ArchivioDemo::elimina(QString id)
{
    m_file.remove(id);
    co_return;
}

std::optional<FileDemo> ArchivioDemo::leggi(const QUrl& indirizzo) const
{
    if (!indirizzoDemo(indirizzo))
        return std::nullopt;
    const auto trovato = m_file.constFind(indirizzo.path());
    if (trovato == m_file.cend())
        return std::nullopt;
    return *trovato;
}

bool indirizzoDemo(const QUrl& indirizzo)
{
    return indirizzo.scheme() == SCHEMA_DEMO;
}

std::optional<FileDaCaricare> ArchivioDemo::leggiInMemoria(const QUrl& indirizzo) const
{
    const auto file = leggi(indirizzo);
    if (!file)
        return std::nullopt;
    return FileDaCaricare{file->nome, file->tipo, file->contenuto};
}

std::optional<FileDemo> leggiFileDemo(const QUrl& indirizzo)
{
    // The cast gives null when another kind of archive is active, and also when none is.
    const auto archivio = std::dynamic_pointer_cast<ArchivioDemo>(archivioAttivo());
    if (!archivio)
        return std::nullopt;
    return archivio->leggi(indirizzo);
}

} // namespace orvek::demo

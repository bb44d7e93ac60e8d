#pragma once

#include "shared/nhost/archivio.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUrl>

#include <optional>

// Uploaded scans and photos kept in memory for the life of the process, under addresses of the
// scheme "demo:" that only this archive resolves.
namespace orvek::demo {

inline constexpr QStringView SCHEMA_DEMO = u"demo";

// What an address of the demo archive resolves to.
struct FileDemo {
    QString nome;
    QString tipo;
    QByteArray contenuto;
};

class ArchivioDemo final : public Archivio {
public:
    // "file-demo-N" with N from 1; the bucket is ignored. Never fails.
    QCoro::Task<FileArchiviato> carica(FileDaCaricare file,
                                       QString bucket = QStringLiteral("default")) override;
    // "demo:<id>"; an id not held fails with `File "{id}" non presente nell'archivio demo.`
    QCoro::Task<QUrl> url(QString id) override;
    // Forgets the file, after which its address no longer resolves; an unknown id is ignored.
    QCoro::Task<void> elimina(QString id) override;
    // Scaled in memory, off the window's thread, as the storage would: JPEG covering `misura`,
    // cropped to it. A file that is no picture gives no bytes.
    QCoro::Task<QByteArray> miniatura(QString id, QSize misura) override;

    // The file behind an address that this archive gave, while it is still held.
    std::optional<FileDemo> leggi(const QUrl& indirizzo) const;
    std::optional<FileDaCaricare> leggiInMemoria(const QUrl& indirizzo) const override;

private:
    static constexpr int QUALITA_MINIATURE = 80;

    QHash<QString, FileDemo> m_file;
    int m_contatore = 1;
};

bool indirizzoDemo(const QUrl& indirizzo);
// The file behind a "demo:" address in the active archive, for the image loader and for
// opening a file; nothing when the active archive is not the demo one or no longer holds it.
std::optional<FileDemo> leggiFileDemo(const QUrl& indirizzo);

} // namespace orvek::demo

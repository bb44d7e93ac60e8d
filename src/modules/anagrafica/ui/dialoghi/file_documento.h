#pragma once

#include "shared/nhost/archivio.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <optional>

// The stored scan of a document, outside the dialog: its bytes, its preview and a copy that the
// system's viewer can open.
namespace orvek::anagrafica {

// The largest scan a document takes.
inline constexpr qint64 MASSIMO_SCANSIONE = 20LL * 1024 * 1024;
inline const QString MESSAGGIO_SCANSIONE_TROPPO_GRANDE =
    QStringLiteral("Il file supera i 20 MB: allega una scansione o una foto più leggera.");

// A chosen or dropped scan, read on a worker thread (a large file never stops the window), with
// its name and type. Throws Errore when it cannot be read or is larger than MASSIMO_SCANSIONE.
QCoro::Task<FileDaCaricare> leggiScansione(QString percorso);

// The bytes behind an address the archive gave: from the archive's own memory when it keeps the
// file (demonstration), else fetched through the network layer, whose allow-list refuses any
// host but the project's storage.
QCoro::Task<QByteArray> scaricaFile(QUrl indirizzo);

// The first page of a PDF, or the picture, drawn to fit `lato`; a null image when the bytes are
// neither. Decoded on a worker thread: a large scan never stops the window.
QCoro::Task<QImage> disegnaAnteprima(QByteArray contenuto, bool pdf, QSize lato);

// The private folder (owner only) that holds the copies opened with "Apri originale"; made at
// the first copy, removed with everything in it when the program ends.
QString cartellaOriginali();
// Tests: removes the folder now; the next copy makes a new one.
void rimuoviCartellaOriginali();

// The name a copy gets: the stored name without any folder and with only plain characters, its
// extension the one the content shows (pdf, png, jpg, …). Nothing when the content is no PDF
// and no picture: such a file is never handed to the system.
std::optional<QString> nomeCopiaSicura(const QString& nomeFile, const QByteArray& contenuto);

// Downloads the file, writes it into the private folder and hands it to the system's viewer
// (shell::apriFileLocale). Throws Errore when any step fails.
QCoro::Task<void> apriOriginale(QUrl indirizzo, QString nomeFile);

} // namespace orvek::anagrafica

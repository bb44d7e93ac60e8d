/*
 * Brings a document's scan from a local path or an archive address to an upload, a preview or the
 * system's viewer. The choice of a local file reads it under a size limit, a preview draws the
 * bytes it is given, and opening the original fetches the bytes, derives a name from their content
 * and writes a copy into a temporary folder. Disk reading for uploads and image decoding go
 * through QtConcurrent, and the coroutines resume with the result. The state shared between calls
 * is that folder, made when first needed and dropped at aboutToQuit.
 */
#include "modules/anagrafica/ui/dialoghi/file_documento.h"

#include "shared/lib/errore.h"
#include "shared/nhost/archivio.h"
#include "shared/nhost/rete.h"
#include "shell/indirizzi.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>
#include <QNetworkRequest>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

#include <memory>

namespace orvek::anagrafica {

namespace {

// Handed out by reference so that callers can replace or reset it. Letting go of the QTemporaryDir
// deletes the folder with its contents.
std::unique_ptr<QTemporaryDir>& cartella()
{
    static std::unique_ptr<QTemporaryDir> c;
    return c;
}

// Runs on a worker thread, so it builds its own document, buffer and reader and shares none of
// them. Content that cannot be decoded comes back as a null image, not as an exception.
QImage disegna(const QByteArray& contenuto, bool pdf, QSize lato)
{
    if (pdf) {
        QPdfDocument documento;
        QBuffer sorgente;
        sorgente.setData(contenuto);
        sorgente.open(QIODevice::ReadOnly);
        documento.load(&sorgente);
        if (documento.status() != QPdfDocument::Status::Ready || documento.pageCount() < 1)
            return {};
        // An A4 page of 595x842 points in a 300x400 box becomes 282x400. A small page is enlarged
        // to the box too, while a small picture below keeps its size.
        const QSize pagina = documento.pagePointSize(0).toSize().scaled(lato, Qt::KeepAspectRatio);
        return documento.render(0, pagina.isEmpty() ? lato : pagina);
    }
    QBuffer sorgente;
    sorgente.setData(contenuto);
    sorgente.open(QIODevice::ReadOnly);
    QImageReader lettore(&sorgente);
    // Cameras store the orientation beside the pixels; without this a portrait photo could be
    // drawn on its side.
    lettore.setAutoTransform(true);
    // Read from the header, before any pixel is decoded. A 4000x3000 photo in a 400x400 box is
    // read at 400x300; one already inside the box, or of unknown size, is read as it is.
    const QSize originale = lettore.size();
    // Decoded straight at the size shown: a 24-megapixel photo never sits whole in memory.
    if (originale.isValid() &&
        (originale.width() > lato.width() || originale.height() > lato.height()))
        lettore.setScaledSize(originale.scaled(lato, Qt::KeepAspectRatio));
    return lettore.read();
}

// Goes by the bytes alone, so a wrong extension in a stored name has no effect. An empty result
// means the content is not accepted.
QString estensioneDalContenuto(const QByteArray& contenuto)
{
    if (contenuto.startsWith("%PDF"))
        return QStringLiteral("pdf");
    QBuffer sorgente;
    sorgente.setData(contenuto);
    sorgente.open(QIODevice::ReadOnly);
    const QByteArray formato = QImageReader::imageFormat(&sorgente).toLower();
    if (formato == "jpeg")
        return QStringLiteral("jpg");
    // A closed list: a format that Qt can read but that is not named here counts as unknown.
    static const QByteArrayList immagini{"png", "jpg", "gif", "bmp", "webp", "tiff", "heic"};
    if (immagini.contains(formato))
        return QString::fromLatin1(formato);
    return {};
}

} // namespace

QCoro::Task<QByteArray> scaricaFile(QUrl indirizzo)
{
    // A file found in the archive's memory ends the coroutine here, without a network request.
    if (const auto archivio = archivioAttivo())
        if (const auto inMemoria = archivio->leggiInMemoria(indirizzo))
            co_return inMemoria->contenuto;
    auto scambio = Rete::processo().scambia(QNetworkRequest(indirizzo), "GET", {});
    const RispostaHttp risposta = co_await scambio;
    // Turned into an exception so that the body of an error answer is not taken for the file.
    if (risposta.stato >= 400)
        throw Errore(messaggioStatoHttp(risposta.stato));
    co_return risposta.corpo;
}

// The worker reports by value: nullopt for a file too large, a default FileDaCaricare for one that
// did not open, otherwise the file. The matching exceptions are thrown after the await, in the
// coroutine.
QCoro::Task<FileDaCaricare> leggiScansione(QString percorso)
{
    // An empty name: the file could not be opened.
    auto lavoro = QtConcurrent::run([percorso]() -> std::optional<FileDaCaricare> {
        QFile file(percorso);
        if (!file.open(QIODevice::ReadOnly))
            return FileDaCaricare{};
        // One byte past the limit tells a larger file without reading all of it.
        QByteArray contenuto = file.read(MASSIMO_SCANSIONE + 1);
        // The limit is 20971520 bytes and the read asks for 20971521: a file of exactly the limit
        // passes, one byte more is refused.
        if (contenuto.size() > MASSIMO_SCANSIONE)
            return std::nullopt;
        return FileDaCaricare{QFileInfo(percorso).fileName(),
                              QMimeDatabase().mimeTypeForFile(percorso).name(),
                              std::move(contenuto)};
    });
    std::optional<FileDaCaricare> letto = co_await lavoro;
    if (!letto)
        throw Errore(MESSAGGIO_SCANSIONE_TROPPO_GRANDE);
    if (letto->nome.isEmpty())
        throw Errore(QStringLiteral("Il file scelto non si può leggere."));
    co_return std::move(*letto);
}

QCoro::Task<QImage> disegnaAnteprima(QByteArray contenuto, bool pdf, QSize lato)
{
    // The bytes move into the lambda, which keeps them alive until the drawing ends, whatever the
    // caller does with its own copy.
    auto lavoro = QtConcurrent::run(
        [contenuto = std::move(contenuto), pdf, lato] { return disegna(contenuto, pdf, lato); });
    co_return co_await lavoro;
}

// An empty string means the folder could not be made. The invalid object stays in place, but the
// check below replaces it, so a later call tries again.
QString cartellaOriginali()
{
    auto& c = cartella();
    if (!c || !c->isValid()) {
        c = std::make_unique<QTemporaryDir>(QDir::tempPath() +
                                            QStringLiteral("/orvek-originali-XXXXXX"));
        if (!c->isValid())
            return {};
        QFile::setPermissions(c->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Removed when the program ends, not left for whoever reads the temporary folder.
        static bool allaChiusura = false;
        // The flag keeps a single connection however many times the folder is made again. Without
        // an application object it stays false, and the next creation gets another chance to
        // connect.
        if (auto* app = QCoreApplication::instance(); app && !allaChiusura) {
            allaChiusura = true;
            QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { cartella().reset(); });
        }
    }
    return c->path();
}

void rimuoviCartellaOriginali()
{
    cartella().reset();
}

std::optional<QString> nomeCopiaSicura(const QString& nomeFile, const QByteArray& contenuto)
{
    const QString estensione = estensioneDalContenuto(contenuto);
    if (estensione.isEmpty())
        return std::nullopt;
    // Only the last part of the name, only plain characters: a stored name cannot point
    // outside the folder or pass for something else.
    QString base = QFileInfo(nomeFile).completeBaseName();
    // Accented letters count as letters for Qt, hence the extra test on the code. With PDF
    // content, "Carta identità.exe" becomes "Carta_identit_.pdf".
    QString pulito;
    for (const QChar c : base)
        pulito += (c.isLetterOrNumber() || c == u'-' || c == u'_') && c.unicode() < 128 ? c : u'_';
    if (pulito.isEmpty() || pulito.count(u'_') == pulito.size())
        pulito = QStringLiteral("documento");
    // The cut comes before the extension is added, so a long name cannot lose it.
    return pulito.left(80) + u'.' + estensione;
}

// The content is recognised before the folder is touched, so a refused file leaves nothing on
// disk.
QCoro::Task<void> apriOriginale(QUrl indirizzo, QString nomeFile)
{
    auto download = scaricaFile(indirizzo);
    const QByteArray contenuto = co_await download;
    if (nomeFile.isEmpty())
        nomeFile = indirizzo.fileName();
    const auto nome = nomeCopiaSicura(nomeFile, contenuto);
    if (!nome)
        throw Errore(QStringLiteral("Il file allegato non è un PDF né un’immagine."));
    const QString cartella = cartellaOriginali();
    if (cartella.isEmpty())
        throw Errore(QStringLiteral("Impossibile preparare il file per l’apertura."));
    // A new name per copy: a viewer may still hold an earlier one open.
    QString percorso = QDir(cartella).filePath(*nome);
    // With "scan.pdf" already there the next copies are "scan-2.pdf", then "scan-3.pdf".
    for (int n = 2; QFileInfo::exists(percorso); ++n)
        percorso = QDir(cartella).filePath(QStringLiteral("%1-%2.%3")
                                               .arg(QFileInfo(*nome).completeBaseName())
                                               .arg(n)
                                               .arg(QFileInfo(*nome).suffix()));
    QFile file(percorso);
    // Readable and writable by the owner only, never executable.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        file.write(contenuto) != contenuto.size()) {
        file.remove();
        throw Errore(QStringLiteral("Impossibile preparare il file per l’apertura."));
    }
    // Closing writes out what QFile still buffers; the viewer must find the whole file.
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    if (!shell::apriFileLocale(percorso))
        throw Errore(QStringLiteral("Nessun programma ha aperto il file."));
}

} // namespace orvek::anagrafica

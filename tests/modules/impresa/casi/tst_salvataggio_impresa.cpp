/*
 * Checks how a chosen logo file is read from disk and either accepted for upload or refused with a
 * message for the user. Each row writes its bytes to a temporary file, passes the path to
 * leggiFileLogo and inspects the variant that comes back: a FileDaCaricare on success, a QString
 * on refusal. A path that does not exist is covered separately.
 */
#include "modules/impresa/casi/salvataggio_impresa.h"
#include "support/registro_test.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace orvek;
using namespace orvek::impresa;
using namespace Qt::StringLiterals;

namespace {

// Encodes a small real picture in memory with Qt's own writers, so the accepted rows hold bytes
// that can truly be decoded.
QByteArray immagine(const char* formato)
{
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    QByteArray byte;
    QBuffer buffer(&byte);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, formato);
    return byte;
}

} // namespace

// The logo the firm's dialog accepts: a readable PNG or JPEG of at most 2 MB.
class TstSalvataggioImpresa : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fileLogo_data()
    {
        QTest::addColumn<QByteArray>("contenuto");
        QTest::addColumn<QString>("tipo");
        // An empty message marks a row that must be accepted. The oversized row is 2097153 bytes,
        // one above the limit, and is not an image either, so its message also shows which check
        // runs first.
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("png") << immagine("PNG") << u"image/png"_s << QString();
        QTest::newRow("jpeg") << immagine("JPEG") << u"image/jpeg"_s << QString();
        QTest::newRow("testo") << QByteArray("non un'immagine") << QString()
                               << u"Il file scelto non è un’immagine PNG o JPEG leggibile."_s;
        // The size is judged before the bytes: a large photo is refused whatever it holds.
        QTest::newRow("oltre 2 MB") << QByteArray(2 * 1024 * 1024 + 1, 'x') << QString()
                                    << u"Il logo supera 2 MB: scegli un’immagine più leggera."_s;
    }
    void fileLogo()
    {
        QFETCH(QByteArray, contenuto);
        QFETCH(QString, tipo);
        QFETCH(QString, messaggio);
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        // The neutral extension gives no hint of the format, so the expected type has to come from
        // the content.
        const QString percorso = cartella.filePath(u"logo.bin"_s);
        QFile file(percorso);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(contenuto), contenuto.size());
        // Closing flushes the buffered bytes; otherwise the function could read an incomplete
        // file.
        file.close();
        const auto letto = leggiFileLogo(percorso);
        if (!messaggio.isEmpty()) {
            // The alternative is checked first because std::get throws when the variant holds the
            // other one.
            QVERIFY(std::holds_alternative<QString>(letto));
            QCOMPARE(std::get<QString>(letto), messaggio);
            return;
        }
        QVERIFY(std::holds_alternative<FileDaCaricare>(letto));
        const auto& logo = std::get<FileDaCaricare>(letto);
        QCOMPARE(logo.nome, u"logo.bin"_s);
        QCOMPARE(logo.tipo, tipo);
        QCOMPARE(logo.contenuto, contenuto);
    }

    void fileAssente()
    {
        // A file that cannot be opened is reported as a message too, not as an exception.
        const auto letto = leggiFileLogo(u"/percorso/che/non/esiste.png"_s);
        QVERIFY(std::holds_alternative<QString>(letto));
        QCOMPARE(std::get<QString>(letto), u"Impossibile leggere il file scelto."_s);
    }
};

ORVEK_TEST(TstSalvataggioImpresa)
#include "tst_salvataggio_impresa.moc"

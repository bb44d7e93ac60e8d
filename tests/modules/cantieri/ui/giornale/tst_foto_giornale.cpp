#include "../trasporto_spia.h"
#include "modules/cantieri/data/letture.h"
#include "modules/cantieri/ui/giornale/foto_giornale.h"
#include "modules/cantieri/ui/giornale/giornale_lavori.h"
#include "modules/cantieri/ui/giornale/visore_foto.h"
#include "shared/lib/errore.h"
#include "shared/nhost/archivio.h"
#include "shared/nhost/rete.h"
#include "shared/ui/button.h"
#include "shell/dialoghi.h"
#include "support/accessibilita_prova.h"
#include "support/archivio_loopback.h"
#include "support/attesa.h"
#include "support/banco_schermate.h"
#include "support/registro_test.h"
#include "support/server_http.h"

#include <QBuffer>
#include <QDir>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <QtMath>

#include <memory>

using namespace orvek;
using namespace orvek::cantieri;
using namespace Qt::StringLiterals;

namespace {

QByteArray png(QSize dimensione, const QColor& colore)
{
    QImage immagine(dimensione, QImage::Format_RGB32);
    immagine.fill(colore);
    QByteArray byte;
    QBuffer buffer(&byte);
    buffer.open(QIODevice::WriteOnly);
    immagine.save(&buffer, "PNG");
    return byte;
}

// The hosted archive as the panel meets it: files stored on a server, each read back through a
// signed address on that server, fetched over HTTP like the presigned addresses of the live
// storage. `invece`: what a file's address answers in place of its bytes; `fallisci` makes the
// next stores fail with an error that carries no text.
class ArchivioInRete : public Archivio {
public:
    test::ServerHttp server;
    QHash<QString, test::RispostaPreparata> invece;
    bool fallisci = false;

    ArchivioInRete()
    {
        avviato = server.avvia() && Rete::processo().consentiOrigineDiProva(server.base());
    }
    ~ArchivioInRete() override { Rete::processo().revocaOrigineDiProva(); }

    bool avviato = false;

    QCoro::Task<FileArchiviato> carica(FileDaCaricare file, QString) override
    {
        if (fallisci)
            throw Errore(QString());
        const QString id = u"rete-%1"_s.arg(++m_ultimo);
        server.prepara(
            "GET", percorso(id),
            invece.value(id, {200, file.contenuto, {{"Content-Type", file.tipo.toUtf8()}}}));
        co_return FileArchiviato{id, file.nome, file.contenuto.size()};
    }
    QCoro::Task<QUrl> url(QString id) override
    {
        QUrl indirizzo = server.base();
        indirizzo.setPath(QString::fromUtf8(percorso(id)));
        indirizzo.setQuery(u"X-Amz-Expires=30&X-Amz-Signature=ab%2Bcd"_s);
        co_return indirizzo;
    }
    QCoro::Task<void> elimina(QString) override { co_return; }

    static QByteArray percorso(const QString& id)
    {
        return "/v1/files/" + id.toUtf8() + "/presignedurl/contents";
    }

private:
    int m_ultimo = 0;
};

struct Pannello {
    test::BancoSchermate banco;
    std::shared_ptr<test::TrasportoSpia> spia;
    QTemporaryDir cartella;
    std::unique_ptr<GiornaleLavori> giornale;

    // `foto`: stored files to attach to the entry gio-1 before the journal is read; an empty
    // content attaches a file id the archive does not hold. `archiviati`: ids the archive
    // already holds, attached after those.
    explicit Pannello(const QList<QByteArray>& foto = {},
                      std::shared_ptr<Archivio> archivio = nullptr,
                      const QStringList& archiviati = {})
        : spia(std::make_shared<test::TrasportoSpia>(banco.trasporto()))
    {
        impostaTrasporto(spia);
        banco.accedi(Ruolo::Capocantiere);
        if (archivio)
            impostaArchivio(std::move(archivio));
        QStringList fileIds;
        for (const QByteArray& contenuto : foto) {
            QString fileId = u"file-assente"_s;
            if (!contenuto.isEmpty())
                fileId = test::attendi(
                             archivioAttivo()->carica({u"foto.png"_s, u"image/png"_s, contenuto}))
                             .id;
            fileIds << fileId;
        }
        int n = 0;
        for (const QString& fileId : fileIds + archiviati) {
            banco.store().allegati.append({{u"id"_s, u"all-%1"_s.arg(++n)},
                                           {u"giornale_id"_s, u"gio-1"_s},
                                           {u"file_id"_s, fileId},
                                           {u"didascalia"_s, QJsonValue()}});
        }
        riapri();
        shell::Dialoghi::azzera();
    }

    // The journal tab made anew, as when the site page shows it again.
    void riapri()
    {
        giornale.reset();
        giornale = std::make_unique<GiornaleLavori>(u"can-1"_s);
        giornale->resize(960, 1400);
        giornale->show();
    }

    ~Pannello() { shell::Dialoghi::azzera(); }

    FotoGiornale* foto() const
    {
        for (auto* v : giornale->voci()) {
            if (v->idVoce() == u"gio-1"_s)
                return v->foto();
        }
        return nullptr;
    }

    bool pronto() const
    {
        return QTest::qWaitFor([this] { return foto() != nullptr; });
    }

    QString file(const QString& nome, const QByteArray& contenuto) const
    {
        const QString percorso = cartella.filePath(nome);
        QFile f(percorso);
        f.open(QIODevice::WriteOnly);
        f.write(contenuto);
        return percorso;
    }

    void rilascia(const QStringList& percorsi)
    {
        QMimeData dati;
        QList<QUrl> indirizzi;
        for (const QString& p : percorsi)
            indirizzi << QUrl::fromLocalFile(p);
        dati.setUrls(indirizzi);
        FotoGiornale* zona = foto();
        const QPoint centro(zona->width() / 2, zona->height() / 2);
        QDragEnterEvent entrata(centro, Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(zona, &entrata);
        QVERIFY(zona->trascinamento());
        QDropEvent rilascio(QPointF(centro), Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(zona, &rilascio);
        QVERIFY(!zona->trascinamento());
    }
};

} // namespace

class TstFotoGiornale : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decodificaAllaMisura_data()
    {
        QTest::addColumn<QSize>("originale");
        QTest::addColumn<QSize>("attesa");
        QTest::newRow("orizzontale") << QSize(400, 200) << QSize(80, 80);
        QTest::newRow("verticale") << QSize(90, 300) << QSize(80, 80);
        QTest::newRow("piccola") << QSize(40, 30) << QSize(40, 30);
    }

    void decodificaAllaMisura()
    {
        QFETCH(QSize, originale);
        QFETCH(QSize, attesa);
        const QImage immagine = decodificaMiniatura(png(originale, Qt::red), 80);
        QCOMPARE(immagine.size(), attesa);
        QCOMPARE(immagine.pixelColor(immagine.width() / 2, immagine.height() / 2), QColor(Qt::red));
    }

    void decodificaNonImmagine()
    {
        QVERIFY(decodificaMiniatura("%PDF-1.4 non una foto", 80).isNull());
    }

    void caricaDalSelettore()
    {
        Pannello p;
        QVERIFY(p.pronto());
        FotoGiornale* foto = p.foto();
        QCOMPARE(foto->aggiungi()->text(), u"Aggiungi o trascina foto"_s);
        QVERIFY(foto->miniature().isEmpty());
        shell::Dialoghi::prossimeImmagini({p.file(u"a.png"_s, png({400, 200}, Qt::red)),
                                           p.file(u"b.png"_s, png({200, 400}, Qt::blue))});
        QTest::mouseClick(foto->aggiungi(), Qt::LeftButton);

        QTRY_COMPARE(p.spia->di(u"AggiungiAllegato"_s).size(), 2);
        QStringList fileIds;
        for (const QJsonObject& v : p.spia->di(u"AggiungiAllegato"_s)) {
            const QJsonObject allegato = v.value(u"allegato").toObject();
            QCOMPARE(allegato.value(u"giornale_id").toString(), u"gio-1"_s);
            QVERIFY(allegato.value(u"didascalia").isNull());
            fileIds << allegato.value(u"file_id").toString();
        }
        // The same panel shows both, each decoded at thumbnail size.
        QCOMPARE(p.foto(), foto);
        QTRY_COMPARE(foto->miniature().size(), 2);
        QCOMPARE(foto->aggiungi()->text(), u"Altre foto"_s);
        QTRY_VERIFY(!foto->aggiungi()->inCaricamento());
        for (MiniaturaFoto* m : foto->miniature()) {
            QVERIFY(fileIds.contains(m->fileId()));
            QCOMPARE(m->accessibleName(), u"Foto di cantiere"_s);
            QTRY_VERIFY(!m->immagine().isNull());
            QCOMPARE(m->immagine().size(), QSize(80, 80) * m->devicePixelRatioF());
        }
        QVERIFY(foto->erroreCaricamento()->isHidden());
        VERIFICA_ACCESSIBILE(p.giornale.get());
    }

    void rilascioSoloImmagini()
    {
        Pannello p;
        QVERIFY(p.pronto());
        p.rilascia({p.file(u"verbale.pdf"_s, "%PDF-1.4\n%%EOF\n"),
                    p.file(u"uno.png"_s, png({64, 64}, Qt::green)),
                    p.file(u"due.jpg"_s, png({64, 64}, Qt::yellow))});
        QTRY_COMPARE(p.spia->di(u"AggiungiAllegato"_s).size(), 2);
        QTRY_COMPARE(p.foto()->miniature().size(), 2);
        QVERIFY(p.foto()->erroreCaricamento()->isHidden());
    }

    void caricamentoFallito()
    {
        Pannello p;
        QVERIFY(p.pronto());
        p.spia->rifiuta << u"AggiungiAllegato"_s;
        shell::Dialoghi::prossimeImmagini({p.file(u"a.png"_s, png({10, 10}, Qt::red))});
        QTest::mouseClick(p.foto()->aggiungi(), Qt::LeftButton);
        QTRY_VERIFY(p.foto()->erroreCaricamento()->isVisible());
        QCOMPARE(p.foto()->erroreCaricamento()->text(), test::RIFIUTO);
        QVERIFY(!p.foto()->aggiungi()->inCaricamento());
        QVERIFY(p.foto()->miniature().isEmpty());

        // The next choice starts by taking the old error away.
        p.spia->rifiuta.clear();
        shell::Dialoghi::prossimeImmagini({p.file(u"b.png"_s, png({10, 10}, Qt::red))});
        QTest::mouseClick(p.foto()->aggiungi(), Qt::LeftButton);
        QVERIFY(p.foto()->erroreCaricamento()->isHidden());
        QTRY_COMPARE(p.foto()->miniature().size(), 1);
    }

    // A chosen file that cannot be read is told and not sent; the others go as usual.
    void fileIlleggibileNonInviato()
    {
        Pannello p;
        QVERIFY(p.pronto());
        const QString buono = p.file(u"a.png"_s, png({10, 10}, Qt::red));
        const QString mancante = QFileInfo(buono).dir().filePath(u"sparita.png"_s);
        shell::Dialoghi::prossimeImmagini({mancante, buono});
        QTest::mouseClick(p.foto()->aggiungi(), Qt::LeftButton);

        QTRY_COMPARE(p.foto()->miniature().size(), 1);
        QCOMPARE(p.spia->di(u"AggiungiAllegato"_s).size(), 1);
        QVERIFY(p.foto()->erroreCaricamento()->isVisible());
        QCOMPARE(p.foto()->erroreCaricamento()->text(),
                 u"Impossibile leggere il file sparita.png."_s);
    }

    // Thirty photos in one entry wrap onto rows at any width: every thumbnail whole, inside the
    // panel, none over another, each remove button the widget found under its own centre.
    void trentaFotoAndanoACapo_data()
    {
        QTest::addColumn<int>("larghezza");
        QTest::newRow("960") << 960;
        QTest::newRow("520") << 520;
    }

    void trentaFotoAndanoACapo()
    {
        QFETCH(int, larghezza);
        const QByteArray foto = png({120, 90}, Qt::darkGreen);
        Pannello p(QList<QByteArray>(30, foto));
        p.giornale->resize(larghezza, 1400);
        QVERIFY(p.pronto());
        QTRY_COMPARE(p.foto()->miniature().size(), 30);
        // Thumbnails added to a shown panel are shown on the next turn of the event loop.
        QTRY_VERIFY(p.foto()->miniature().last()->isVisible());
        // Tall enough for every row: a scroll area would give it this height.
        p.giornale->resize(larghezza, std::max(1400, p.giornale->heightForWidth(larghezza)));
        FotoGiornale* pannello = p.foto();
        QTRY_VERIFY(pannello->width() <= larghezza);
        const QRect area = pannello->rect();
        QList<QRect> occupate;
        QSet<int> righe;
        for (MiniaturaFoto* m : pannello->miniature()) {
            QVERIFY(m->isVisible());
            const QRect r(m->mapTo(pannello, QPoint(0, 0)), m->size());
            QVERIFY2(area.contains(r), qPrintable(u"%1,%2 fuori da %3×%4"_s.arg(r.x())
                                                      .arg(r.y())
                                                      .arg(area.width())
                                                      .arg(area.height())));
            QCOMPARE(m->size(), QSize(MiniaturaFoto::LATO, MiniaturaFoto::LATO));
            for (const QRect& altra : std::as_const(occupate))
                QVERIFY(!altra.intersects(r));
            occupate << r;
            righe << r.y();
            PulsanteRimuoviFoto* rimuovi = m->rimuovi();
            QVERIFY(rimuovi->isVisible());
            const QPoint centro = rimuovi->mapTo(p.giornale.get(), rimuovi->rect().center());
            QCOMPARE(p.giornale->childAt(centro), rimuovi);
        }
        // The rows hold as many as fit.
        const int perRiga = (area.width() - 16 + 8) / (MiniaturaFoto::LATO + 8);
        QCOMPARE(righe.size(), (30 + perRiga - 1) / perRiga);
    }

    void rimozioneLasciaIlFile()
    {
        Pannello p({png({120, 80}, Qt::red)});
        QVERIFY(p.pronto());
        QTRY_COMPARE(p.foto()->miniature().size(), 1);
        MiniaturaFoto* miniatura = p.foto()->miniature().first();
        // Shown without hover or focus, for a finger on a touch screen.
        QTRY_VERIFY(miniatura->isVisible());
        QVERIFY(!miniatura->underMouse() && !miniatura->hasFocus());
        QVERIFY(miniatura->rimuovi()->isVisible());
        QCOMPARE(miniatura->rimuovi()->accessibleName(), u"Rimuovi foto"_s);
        miniatura->rimuovi()->setFocus(Qt::TabFocusReason);
        QVERIFY(miniatura->rimuovi()->isVisible());
        miniatura->setFocus(Qt::TabFocusReason);
        QVERIFY(miniatura->rimuovi()->isVisible());
        const QString fileId = miniatura->fileId();
        QTest::mouseClick(miniatura->rimuovi(), Qt::LeftButton);

        QTRY_COMPARE(p.spia->di(u"EliminaAllegato"_s).size(), 1);
        QCOMPARE(p.spia->di(u"EliminaAllegato"_s).first().value(u"id").toString(), u"all-1"_s);
        QTRY_VERIFY(p.foto()->miniature().isEmpty());
        QCOMPARE(p.foto()->aggiungi()->text(), u"Aggiungi o trascina foto"_s);
        QVERIFY(!test::attendi(archivioAttivo()->url(fileId)).isEmpty());
    }

    void fileMancanteLasciaVuoto()
    {
        Pannello p({png({100, 100}, Qt::blue), QByteArray()});
        QVERIFY(p.pronto());
        QTRY_COMPARE(p.foto()->miniature().size(), 2);
        for (MiniaturaFoto* m : p.foto()->miniature()) {
            if (m->fileId() == u"file-assente"_s)
                continue;
            QTRY_VERIFY(!m->immagine().isNull());
        }
        for (MiniaturaFoto* m : p.foto()->miniature()) {
            if (m->fileId() == u"file-assente"_s)
                QVERIFY(m->immagine().isNull());
        }
    }

    void rilettaSenzaPerdereIlFuoco()
    {
        Pannello p({png({100, 100}, Qt::red)});
        QVERIFY(p.pronto());
        QTRY_COMPARE(p.foto()->miniature().size(), 1);
        FotoGiornale* pannello = p.foto();
        MiniaturaFoto* miniatura = pannello->miniature().first();
        p.giornale->activateWindow();
        miniatura->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(miniatura->hasFocus());
        const qsizetype letture = p.spia->di(u"GiornaleCantiere"_s).size();
        test::attendi(queryClient().invalida(chiaveGiornale(u"can-1"_s)));
        QCOMPARE(p.spia->di(u"GiornaleCantiere"_s).size(), letture + 1);
        // The same panel, the same thumbnail, still focused.
        QCOMPARE(p.foto(), pannello);
        QCOMPARE(pannello->miniature().value(0), miniatura);
        QVERIFY(miniatura->hasFocus());
    }

    // Thumbnails of an archive that cannot scale come over the network from their signed
    // addresses, whole, and are scaled while decoding; an address that answers with an error or
    // with bytes that are not a picture leaves the thumbnail blank and the others are drawn.
    void miniatureDaIndirizziFirmati()
    {
        auto archivio = std::make_shared<ArchivioInRete>();
        QVERIFY(archivio->avviato);
        // The second is refused by the storage (signature expired) with a picture for a body,
        // which must not be taken for the photo; the third is garbage.
        archivio->invece.insert(u"rete-2"_s, {403, png({60, 90}, Qt::blue), {}});
        archivio->invece.insert(u"rete-3"_s, {200, "%PDF-1.4 non una foto", {}});
        Pannello p({png({120, 80}, Qt::red), png({60, 90}, Qt::blue), png({50, 50}, Qt::green)},
                   archivio);
        QVERIFY(p.pronto());
        QTRY_COMPARE(p.foto()->miniature().size(), 3);

        MiniaturaFoto* rossa = nullptr;
        for (MiniaturaFoto* m : p.foto()->miniature()) {
            if (m->fileId() == u"rete-1"_s)
                rossa = m;
        }
        QVERIFY(rossa);
        QTRY_VERIFY(!rossa->immagine().isNull());
        const QImage& immagine = rossa->immagine();
        QCOMPARE(immagine.pixelColor(immagine.width() / 2, immagine.height() / 2), QColor(Qt::red));
        // Each signed address was asked once, exactly as given (its signature untouched).
        for (const QString& id : {u"rete-1"_s, u"rete-2"_s, u"rete-3"_s}) {
            QTRY_COMPARE(archivio->server.ricevute("GET", ArchivioInRete::percorso(id)).size(), 1);
            QVERIFY(archivio->server.ricevute("GET", ArchivioInRete::percorso(id))
                        .first()
                        .destinazione.endsWith("?X-Amz-Expires=30&X-Amz-Signature=ab%2Bcd"));
        }
        for (MiniaturaFoto* m : p.foto()->miniature()) {
            if (m != rossa)
                QVERIFY2(m->immagine().isNull(), qPrintable(m->fileId()));
        }
    }

    // The live archive asks the storage for each thumbnail at its size, at the file's own path
    // with the session's token, and never for a signed address or a whole photo; a stored file
    // that the storage cannot give leaves its thumbnail blank. Shown again, the journal draws
    // every thumbnail from the cache and asks nothing.
    void miniatureAllaMisuraDalServizio()
    {
        auto storage = std::make_shared<test::ArchivioLoopback>();
        QVERIFY(storage->avviato);
        const QList<QColor> colori{Qt::red, Qt::blue, Qt::darkGreen};
        QStringList ids;
        for (int i = 0; i < colori.size(); ++i) {
            ids << u"foto-%1"_s.arg(i + 1);
            storage->aggiungi(ids.last(), png({1200, 900}, colori[i]));
        }
        ids << u"foto-sparita"_s;
        Pannello p({}, storage->archivio, ids);
        QVERIFY(p.pronto());
        QTRY_COMPARE(p.foto()->miniature().size(), ids.size());
        const int lato = p.foto()->miniature().first()->lato();
        QCOMPARE(lato, qCeil(MiniaturaFoto::LATO * p.foto()->devicePixelRatioF()));
        for (const MiniaturaFoto* m : p.foto()->miniature()) {
            const QString& id = m->fileId();
            QTRY_COMPARE(storage->richiesteDi(id).size(), 1);
            const test::RichiestaRicevuta r = storage->richiesteDi(id).first();
            const QUrlQuery query(
                QString::fromUtf8(r.destinazione.mid(r.destinazione.indexOf('?') + 1)));
            QCOMPARE(query.queryItemValue(u"w"_s).toInt(), lato);
            QCOMPARE(query.queryItemValue(u"h"_s).toInt(), lato);
            QCOMPARE(query.queryItemValue(u"q"_s).toInt(), ArchivioNhost::QUALITA_MINIATURE);
            QCOMPARE(r.intestazione("authorization"), test::bearer(storage->token));
            if (id == u"foto-sparita"_s)
                continue;
            QTRY_VERIFY(!m->immagine().isNull());
            QCOMPARE(m->immagine().size(), QSize(lato, lato));
            const QColor centro = m->immagine().pixelColor(lato / 2, lato / 2);
            const QColor atteso = colori[static_cast<int>(ids.indexOf(id))];
            QVERIFY2(qAbs(centro.red() - atteso.red()) + qAbs(centro.green() - atteso.green()) +
                             qAbs(centro.blue() - atteso.blue()) <
                         30,
                     qPrintable(centro.name()));
        }
        for (const QString& id : ids) {
            QVERIFY(storage->server
                        .ricevute("GET", test::ArchivioLoopback::percorso(id) + "/presignedurl")
                        .isEmpty());
        }

        // The journal is still fresh in the query cache: the tab is built at once, and its
        // thumbnails are there before the event loop turns.
        p.riapri();
        QVERIFY(p.foto());
        QCOMPARE(p.foto()->miniature().size(), ids.size());
        for (const MiniaturaFoto* m : p.foto()->miniature()) {
            if (m->fileId() != u"foto-sparita"_s)
                QVERIFY2(!m->immagine().isNull(), qPrintable(m->fileId()));
        }
        // Drawn, then one more exchange with the storage to its end: whatever the tab asked
        // went out before it. Only the file the storage could not give is asked again.
        p.giornale->grab();
        auto ultima = test::esegui(storage->archivio->miniatura(u"foto-sparita"_s, {8, 8}));
        QVERIFY(ultima->concluso);
        for (const QString& id : ids) {
            if (id != u"foto-sparita"_s)
                QVERIFY2(storage->richiesteDi(id).size() == 1, qPrintable(id));
        }
        impostaArchivio(nullptr);
    }

    // A store that fails without a word of explanation still tells the user something.
    void caricamentoFallitoSenzaMessaggio()
    {
        auto archivio = std::make_shared<ArchivioInRete>();
        QVERIFY(archivio->avviato);
        Pannello p({}, archivio);
        QVERIFY(p.pronto());
        archivio->fallisci = true;
        shell::Dialoghi::prossimeImmagini({p.file(u"a.png"_s, png({10, 10}, Qt::red))});
        QTest::mouseClick(p.foto()->aggiungi(), Qt::LeftButton);
        QTRY_VERIFY(p.foto()->erroreCaricamento()->isVisible());
        QCOMPARE(p.foto()->erroreCaricamento()->text(), u"Caricamento non riuscito."_s);
        QVERIFY(!p.foto()->aggiungi()->inCaricamento());
        QVERIFY(p.spia->di(u"AggiungiAllegato"_s).isEmpty());
    }

    void visoreConPrecedenteESuccessiva()
    {
        Pannello p({png({1600, 900}, Qt::red), png({300, 500}, Qt::blue)});
        QVERIFY(p.pronto());
        const QList<MiniaturaFoto*> miniature = p.foto()->miniature();
        QCOMPARE(miniature.size(), 2);
        QTest::mouseClick(miniature[0], Qt::LeftButton);
        VisoreFoto* visore = p.foto()->visore();
        QVERIFY(visore);
        QTRY_VERIFY(visore->isVisible());
        QCOMPARE(visore->indice(), 0);
        QVERIFY(!visore->precedente()->isEnabled());
        QTRY_VERIFY(!visore->immagine().isNull());
        // Decoded to fit the viewer, not whole.
        QVERIFY(visore->immagine().width() <=
                VisoreFoto::MASSIMA.width() * visore->devicePixelRatioF());
        QCOMPARE(visore->immagine().pixelColor(10, 10), QColor(Qt::red));

        QTest::keyClick(visore, Qt::Key_Right);
        QCOMPARE(visore->indice(), 1);
        QVERIFY(visore->precedente()->isEnabled());
        QVERIFY(!visore->successiva()->isEnabled());
        QTRY_COMPARE(visore->immagine().pixelColor(10, 10), QColor(Qt::blue));
        QTest::mouseClick(visore->precedente(), Qt::LeftButton);
        QCOMPARE(visore->indice(), 0);
        VERIFICA_ACCESSIBILE(visore);
        visore->impostaAperta(false);
        QTRY_VERIFY(!p.foto()->visore());

        // Enter on a focused thumbnail opens it too.
        miniature[1]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(miniature[1], Qt::Key_Return);
        QTRY_VERIFY(p.foto()->visore() && p.foto()->visore()->isVisible());
        QCOMPARE(p.foto()->visore()->indice(), 1);
        p.foto()->visore()->impostaAperta(false);
    }
};

ORVEK_TEST(TstFotoGiornale)

#include "tst_foto_giornale.moc"

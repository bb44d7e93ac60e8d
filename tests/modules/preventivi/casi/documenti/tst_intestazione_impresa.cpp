// The firm's letterhead on the quote and the contract: its name, numbers, contacts and logo in
// place of the product's; its bank account in the payment conditions; its name as author and
// under the contractor's signature. Without a firm the documents keep the product's letterhead.
#include "demo/archivio_demo.h"
#include "fixture_pdf.h"
#include "modules/impresa/data/letture.h"
#include "modules/preventivi/casi/documenti/contratto_pdf.h"
#include "modules/preventivi/casi/documenti/documenti_pdf.h"
#include "modules/preventivi/casi/documenti/preventivo_pdf.h"
#include "shared/lib/errore.h"
#include "shared/nhost/archivio.h"
#include "shared/pdf/strumenti_pdf.h"
#include "support/attesa.h"
#include "support/registro_test.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace orvek;
using namespace orvek::preventivi;
using namespace Qt::StringLiterals;
using orvek::test::PdfLetto;

namespace {

Impresa impresaDiProva()
{
    Impresa i;
    i.id = u"imp-1"_s;
    i.ragione_sociale = u"Bertoli Costruzioni S.r.l."_s;
    i.indirizzo = u"Via dell’Industria 18"_s;
    i.citta = u"Roncadelle"_s;
    i.provincia = u"BS"_s;
    i.cap = u"25030"_s;
    i.partita_iva = u"03729180178"_s;
    i.codice_fiscale = u"03729180178"_s;
    i.telefono = u"030 2781456"_s;
    i.email = u"info@bertolicostruzioni.it"_s;
    i.pec = u"bertolicostruzioni@pec.it"_s;
    i.iban = u"IT81X0869254320000000123901"_s;
    return i;
}

// A wide, opaque logo: three to one.
QImage logoDiProva()
{
    QImage logo(300, 100, QImage::Format_RGB32);
    logo.fill(Qt::white);
    QPainter pittore(&logo);
    pittore.fillRect(10, 10, 80, 80, QColor(0xE8, 0x6A, 0x17));
    pittore.fillRect(110, 40, 180, 20, QColor(0x14, 0x21, 0x3D));
    return logo;
}

ContrattoPdfDati contrattoDiProva()
{
    ContrattoPdfDati c;
    c.numero = u"CONTR/2026/0003"_s;
    c.oggetto = u"Ampliamento deposito"_s;
    c.preventivoNumero = u"PREV/2026/0008"_s;
    c.cliente.ragione_sociale = u"Sig. Giovanni Rinaldi"_s;
    c.importo = 15490.52;
    c.oneriSicurezza = 400;
    return c;
}

// Both documents, with or without the firm; `documento` is "preventivo" or "contratto".
QByteArray genera(const QString& documento, const std::optional<ImpresaPdf>& impresa)
{
    if (documento == u"contratto")
        return ContrattoPdf(contrattoDiProva(), impresa).genera();
    const PreventivoDettaglio p = test::preventivoDiProva();
    return PreventivoPdf(p, test::totaliDi(p), impresa).genera();
}

QStringList tipiImmagini(const PdfLetto& pdf)
{
    QStringList tipi;
    for (const QString& immagine : pdf.immagini())
        tipi.append(immagine.section(QLatin1Char(' '), 0, 0));
    return tipi;
}

} // namespace

class TestIntestazioneImpresa : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void documenti_data()
    {
        QTest::addColumn<QString>("documento");
        QTest::newRow("preventivo") << u"preventivo"_s;
        QTest::newRow("contratto") << u"contratto"_s;
    }

    void documenti()
    {
        QFETCH(QString, documento);
        const QByteArray byte = genera(documento, impresaPdf(impresaDiProva(), logoDiProva()));
        test::conserva(documento + u"-impresa.pdf"_s, byte);
        const PdfLetto pdf(byte);
        const QString testo = pdf.testo(1);
        const QString continuo = pdf.testoContinuo();

        QVERIFY(continuo.contains(u"Bertoli Costruzioni S.r.l."_s));
        QVERIFY(continuo.contains(u"Via dell’Industria 18 — 25030 Roncadelle (BS)"_s));
        QVERIFY(continuo.contains(u"P.IVA e C.F. 03729180178"_s));
        QVERIFY(continuo.contains(u"Tel. 030 2781456 — info@bertolicostruzioni.it — PEC "
                                  "bertolicostruzioni@pec.it"_s));
        // The product's letterhead has gone, and so has its logo: one picture, the firm's.
        QVERIFY(!continuo.contains(u"Gestionale per imprese edili"_s));
        QVERIFY(!pdf.parola(1, u"ORVEK"_s));
        QCOMPARE(tipiImmagini(pdf), QStringList{u"image"_s});
        QCOMPARE(pdf.info(u"Author"_s), u"Bertoli Costruzioni S.r.l."_s);

        // The name starts after the logo, drawn 34 pt tall and three times as wide (102 pt).
        const auto nome = pdf.parola(1, u"Bertoli"_s);
        QVERIFY(nome);
        QCOMPARE_LE(std::abs(nome->xMin - (42 + 102 + 8)), 0.5);
        QCOMPARE_LT(nome->yMax, 100.0);

        // Same fonts, never embedded.
        QStringList caratteri;
        for (const auto& c : pdf.caratteri()) {
            QVERIFY2(!c.incorporato, qPrintable(c.nome));
            caratteri.append(c.nome);
        }
        caratteri.sort();
        QCOMPARE(caratteri, (QStringList{u"Helvetica"_s, u"Helvetica-Bold"_s}));

        if (documento == u"preventivo") {
            QVERIFY(continuo.contains(
                u"CONDIZIONI DI PAGAMENTO Bonifico a 30 giorni. Bonifico bancario intestato a "
                "Bertoli Costruzioni S.r.l., IBAN IT81 X086 9254 3200 0000 0123 901."_s));
            QVERIFY(test::rigaCon(testo, {u"L’Impresa"_s, u"Per accettazione, il Committente"_s}));
        } else {
            QVERIFY(test::rigaCon(testo, {u"APPALTATORE"_s, u"COMMITTENTE"_s}));
            QVERIFY(test::rigaCon(testo,
                                  {u"Bertoli Costruzioni S.r.l."_s, u"Sig. Giovanni Rinaldi"_s}));
            QVERIFY(continuo.contains(u"OGGETTO DEI LAVORI Ampliamento deposito"_s));
            // The contract carries no bank account.
            QVERIFY(!continuo.contains(u"IBAN"_s));
            QVERIFY(test::rigaCon(testo, {u"L'Appaltatore"_s, u"Il Committente"_s}));
        }
        // Letterhead, then the payment line or the contractor's box, then under the firm's
        // signature line.
        QCOMPARE(continuo.count(u"Bertoli Costruzioni S.r.l."_s), 3);
        QVERIFY(continuo.contains((documento == u"preventivo"
                                       ? u"L’Impresa Bertoli Costruzioni S.r.l."_s
                                       : u"L'Appaltatore Bertoli Costruzioni S.r.l."_s)));
    }

    // Without a firm the document is the one of before: the product's name, slogan and logo,
    // and the product as author. Compared with a firm without a logo, no picture at all.
    void senzaImpresa_data() { documenti_data(); }
    void senzaImpresa()
    {
        QFETCH(QString, documento);
        const PdfLetto pdf(genera(documento, std::nullopt));
        const QString continuo = pdf.testoContinuo();
        QVERIFY(pdf.parola(1, u"ORVEK"_s));
        QVERIFY(continuo.contains(u"Gestionale per imprese edili"_s));
        QCOMPARE(pdf.info(u"Author"_s), u"ORVEK"_s);
        QVERIFY(!continuo.contains(u"IBAN"_s));
        QVERIFY(!continuo.contains(u"APPALTATORE"_s));
        QCOMPARE(tipiImmagini(pdf), (QStringList{u"image"_s, u"smask"_s}));

        const PdfLetto senzaLogo(genera(documento, impresaPdf(impresaDiProva())));
        QVERIFY(senzaLogo.immagini().isEmpty());
        QVERIFY(senzaLogo.parola(1, u"Bertoli"_s));
        QCOMPARE_LE(std::abs(senzaLogo.parola(1, u"Bertoli"_s)->xMin - 42), 0.5);
    }

    // A firm that fills no optional field prints its name alone and no payment line.
    void impresaConIlSoloNome()
    {
        Impresa sola;
        sola.ragione_sociale = u"Edile Rossi"_s;
        PreventivoDettaglio p = test::preventivoDiProva();
        p.condizioni_pagamento.reset();
        const PdfLetto pdf(PreventivoPdf(p, test::totaliDi(p), impresaPdf(sola)).genera());
        const QString continuo = pdf.testoContinuo();
        QVERIFY(continuo.contains(u"Edile Rossi"_s));
        QVERIFY(!continuo.contains(u"P.IVA e"_s));
        QVERIFY(!continuo.contains(u"CONDIZIONI DI PAGAMENTO"_s));
        QVERIFY(!continuo.contains(u"Tel."_s));
    }

    // A long quote: the footer is on every page and no item row is cut with the firm's block.
    void piuPagine()
    {
        PreventivoDettaglio p = test::preventivoDiProva();
        p.voci.clear();
        for (int i = 1; i <= 60; ++i)
            p.voci.append(test::voce(u"Voce %1"_s.arg(i), UnitaMisura::Mq, i, 10));
        const PdfLetto pdf(
            PreventivoPdf(p, test::totaliDi(p), impresaPdf(impresaDiProva(), logoDiProva()))
                .genera());
        QCOMPARE_GE(pdf.pagine(), 2);
        for (int pagina = 1; pagina <= pdf.pagine(); ++pagina)
            QVERIFY(pdf.testo(pagina).contains(u"Pagina %1 di %2"_s.arg(pagina).arg(pdf.pagine())));
        const QString continuo = pdf.testoContinuo();
        for (int i = 1; i <= 60; ++i)
            QVERIFY(continuo.contains(u"Voce %1 "_s.arg(i)));
    }

    // The exports read the firm through the cache: the dataset's firm, then none once its name
    // is blank, and a logo kept in the archive.
    void letturaPerIDocumenti()
    {
        test::DatiDemo dati;
        auto impresa = test::attendi(impresaPerDocumenti());
        QVERIFY(impresa);
        QCOMPARE(impresa->dati.ragione_sociale, u"Bertoli Costruzioni S.r.l."_s);
        QVERIFY(!impresa->logo);

        auto archivio = std::make_shared<demo::ArchivioDemo>();
        impostaArchivio(archivio);
        QByteArray png;
        {
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            logoDiProva().save(&buffer, "PNG");
        }
        const FileArchiviato file =
            test::attendi(archivio->carica({u"logo.png"_s, u"image/png"_s, png}, u"documenti"_s));
        dati.store().impresa.first().insert(u"logo_file_id"_s, file.id);
        test::attendi(dati.client().invalida(impresa::chiaveImpresa()));
        impresa = test::attendi(impresaPerDocumenti());
        QVERIFY(impresa && impresa->logo);
        QCOMPARE(impresa->logo->larghezza, 300);

        // A stored logo that is not a picture stops the export with a message.
        const FileArchiviato rotto = test::attendi(
            archivio->carica({u"logo.png"_s, u"image/png"_s, "rotto"}, u"documenti"_s));
        dati.store().impresa.first().insert(u"logo_file_id"_s, rotto.id);
        test::attendi(dati.client().invalida(impresa::chiaveImpresa()));
        QVERIFY_THROWS_EXCEPTION(Errore, test::attendi(impresaPerDocumenti()));

        dati.store().impresa.first().insert(u"ragione_sociale"_s, u""_s);
        test::attendi(dati.client().invalida(impresa::chiaveImpresa()));
        QVERIFY(!test::attendi(impresaPerDocumenti()));
        impostaArchivio(nullptr);
    }
};

ORVEK_TEST(TestIntestazioneImpresa)
#include "tst_intestazione_impresa.moc"

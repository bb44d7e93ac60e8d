/*
 * Checks the contract PDF by rendering it and reading the result back, rather than by looking into
 * the generator. One test takes a contract from the demonstration dataset through the data layer,
 * aPdf() and the renderer; the others start from contracts built by hand, change a field or two
 * and look for text that must appear or must not. The rendering tests go through letto(), which
 * turns the data into bytes and the bytes into a readable PdfLetto. The demonstration backend is
 * installed before the first test and removed after the last.
 */
#include "fixture_pdf.h"
#include "modules/preventivi/casi/documenti/contratto_pdf.h"
#include "modules/preventivi/data/letture.h"
#include "shared/pdf/strumenti_pdf.h"
#include "support/attesa.h"
#include "support/registro_test.h"

#include <QTest>

#include <algorithm>

using namespace orvek;
using namespace Qt::StringLiterals;
using namespace orvek::preventivi;
using orvek::test::PdfLetto;

namespace {

using ModificaContratto = std::function<void(ContrattoPdfDati&)>;

// The wording the document falls back on when the contract has no payment terms. It repeats the
// generator's text, so the two must be changed together.
const QString PAGAMENTO_DEFAULT = QStringLiteral(
    "Acconto alla firma, stati di avanzamento e saldo a collaudo, come da accordi tra le parti.");
// The fallback clauses, written as one run of text because they are compared with testoContinuo(),
// where line wrapping doesn't show. The casiLimite rows use the whole text to prove the fallback
// is there and its first 40 characters to prove it isn't.
const QString CLAUSOLE_ATTESE = QStringLiteral(
    "Il corrispettivo è determinato a corpo ai sensi degli artt. 1655 e ss. c.c. Le varianti "
    "devono essere concordate per iscritto. L'Appaltatore applica il D.Lgs. 81/2008 e consegna "
    "POS e documentazione di idoneità. Garanzia per vizi e difetti ai sensi degli artt. 1667-1669 "
    "c.c. Oneri finanziari, interessi e spese bancarie esclusi dal presente corrispettivo salvo "
    "diverso accordo scritto.");

// Every optional part is filled in, so a row of casiLimite_data() can take away one thing and any
// difference in the output comes from that.
ContrattoPdfDati contrattoDiProva()
{
    ContrattoPdfDati c;
    c.numero = QStringLiteral("CONTR/2026/0003");
    c.dataFirma = QStringLiteral("2026-06-10");
    c.dataInizio = QStringLiteral("2026-07-01");
    c.dataFine = QStringLiteral("2026-09-30");
    c.durataGiorni = 91;
    c.importo = 128500;
    c.oneriSicurezza = 3200;
    c.modalitaPagamento = QStringLiteral("Bonifico a stati di avanzamento.");
    c.clausole = QStringLiteral("Penale di 100 euro per giorno di ritardo.");
    c.note = QStringLiteral("Accesso al cantiere dalle 7.");
    c.oggetto = QStringLiteral("Ampliamento deposito");
    c.preventivoNumero = QStringLiteral("PREV/2026/0008");
    // Filled by position: name, VAT number, address, town, province, e-mail, phone. Most are plain
    // strings, so a change in the order of the struct's fields would still compile and put values
    // under the wrong names.
    c.cliente = {QStringLiteral("Edilnord Costruzioni S.p.A."),
                 QStringLiteral("02197640174"),
                 QStringLiteral("Via dell'Industria 8"),
                 QStringLiteral("Rovato"),
                 QStringLiteral("BS"),
                 QStringLiteral("ufficio@edilnord.it"),
                 QStringLiteral("030 7721560")};
    c.cantiere = CantierePdf{QStringLiteral("C-2026-04"), QStringLiteral("Deposito Rovato")};
    return c;
}

// Renders and parses in one step. The bytes are left on disk only when a name is passed and
// ORVEK_PDF_CARTELLA is set; otherwise conserva() isn't reached or returns at once.
PdfLetto letto(const ContrattoPdfDati& c, const QString& conservaCome = {})
{
    const QByteArray pdf = ContrattoPdf(c).genera();
    if (!conservaCome.isEmpty())
        test::conserva(conservaCome, pdf);
    return PdfLetto(pdf);
}

} // namespace

// Needed because casiLimite_data() uses a std::function as a column, and Qt Test carries column
// values through the meta-type system.
Q_DECLARE_METATYPE(ModificaContratto)

class TestContrattoPdf : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One backend serves the whole class. It is created here and not with the test object, since
    // its constructor replaces the clock, the transport and the query client for the whole
    // process.
    void initTestCase() { m_dati = std::make_unique<test::DatiDemo>(); }
    // Destroying it puts the clock, the transport and the query client back, so later tests don't
    // find pointers to objects that are gone.
    void cleanupTestCase() { m_dati.reset(); }

    void contrattoDelDataset()
    {
        // The read is asynchronous; attendi() waits for its result, so the list can be searched on
        // the next line.
        const QList<ContrattoElenco> contratti = test::attendi(elencoContratti());
        const auto riga = std::find_if(contratti.begin(), contratti.end(),
                                       [](const auto& c) { return c.id == u"con-1"; });
        // Has to come before the row is dereferenced: on failure QVERIFY leaves the test function.
        QVERIFY(riga != contratti.end());
        const PdfLetto pdf = letto(aPdf(*riga), QStringLiteral("con-1.pdf"));
        QCOMPARE(pdf.pagine(), 1);
        QCOMPARE(pdf.info(QStringLiteral("Title")), QStringLiteral("Contratto CONTR/2026/0002"));
        QCOMPARE(pdf.info(QStringLiteral("Author")), QStringLiteral("ORVEK"));
        QCOMPARE(
            pdf.info(QStringLiteral("Subject")),
            QStringLiteral("Rifacimento facciate con cappotto termico — Condominio Le Magnolie"));
        QStringList caratteri;
        // The document must rely on the standard Helvetica fonts without embedding them, and on
        // exactly these two. An extra font or an embedded one fails here.
        for (const auto& c : pdf.caratteri()) {
            QVERIFY2(!c.incorporato, qPrintable(c.nome));
            caratteri.append(c.nome);
        }
        // Sorted so the comparison doesn't depend on the order in which the PDF lists its fonts.
        caratteri.sort();
        QCOMPARE(caratteri,
                 (QStringList{QStringLiteral("Helvetica"), QStringLiteral("Helvetica-Bold")}));

        // The text is read as one continuous run, so an expected string can span a heading and the
        // lines under it. This also fixes their order: "TEMPI Durata stimata" matches only if
        // nothing stands between the two.
        const QString continuo = pdf.testoContinuo();
        for (const QString& atteso : {
                 QStringLiteral(
                     "CONTRATTO DI APPALTO n. CONTR/2026/0002 Preventivo di riferimento: "
                     "PREV/2026/0004 Firma: 01/05/2026"),
                 QStringLiteral("COMMITTENTE Condominio Le Magnolie Viale Piave 112 Brescia (BS) "
                                "condominio.lemagnolie@pec.it 030 3771942"),
                 QStringLiteral("OGGETTO DEI LAVORI Rifacimento facciate con cappotto termico — "
                                "Condominio Le Magnolie Cantiere C-2026-02 — Rifacimento facciate "
                                "Condominio Le Magnolie"),
                 QStringLiteral(
                     "CORRISPETTIVO A CORPO (IVA ESCLUSA) 128.500,00 € Di cui oneri per la "
                     "sicurezza (art. 26 co. 5 D.Lgs. 81/2008): 3.200,00 €. Oneri "
                     "finanziari esclusi."),
                 QStringLiteral("TEMPI Durata stimata: 90 giorni Inizio previsto: 06/05/2026 Fine "
                                "prevista: 04/08/2026"),
                 QStringLiteral("PAGAMENTI 30% alla firma, 40% a SAL, 30% a collaudo."),
                 QStringLiteral("CLAUSOLE ") + CLAUSOLE_ATTESE,
                 QStringLiteral(
                     "ALLEGATI Il preventivo n. PREV/2026/0004 costituisce allegato tecnico e "
                     "descrittivo delle lavorazioni. In caso di contrasto prevale il presente "
                     "contratto quanto a prezzo e tempi."),
                 QStringLiteral("L'Appaltatore"),
                 QStringLiteral("Il Committente"),
                 QStringLiteral("Contratto CONTR/2026/0002 — Condominio Le Magnolie"),
                 QStringLiteral("Pagina 1 di 1"),
             })
            QVERIFY2(continuo.contains(atteso), qPrintable(atteso + u"\nin: "_s + continuo));
        // This contract has neither a VAT number nor notes, so the label and the heading must be
        // missing altogether, not printed with nothing after them.
        QVERIFY(!continuo.contains(QStringLiteral("P.IVA")));
        QVERIFY(!continuo.contains(QStringLiteral("NOTE")));
    }

    // Each row holds a change to the complete contract, the texts that must then appear and the
    // texts that must not.
    void casiLimite_data()
    {
        QTest::addColumn<ModificaContratto>("modifica");
        QTest::addColumn<QStringList>("presenti");
        QTest::addColumn<QStringList>("assenti");

        // The baseline, with nothing changed. Its list of absent texts proves that the fallbacks
        // stay out when the contract has values of its own.
        QTest::newRow("completo")
            << ModificaContratto([](ContrattoPdfDati&) {})
            << QStringList{QStringLiteral("Firma: 10/06/2026"),
                           QStringLiteral("Durata stimata: 91 giorni"),
                           QStringLiteral("Inizio previsto: 01/07/2026 Fine prevista: 30/09/2026"),
                           QStringLiteral("PAGAMENTI Bonifico a stati di avanzamento."),
                           QStringLiteral("CLAUSOLE Penale di 100 euro per giorno di ritardo."),
                           QStringLiteral("NOTE Accesso al cantiere dalle 7."),
                           QStringLiteral("Cantiere C-2026-04 — Deposito Rovato"),
                           QStringLiteral(
                               "Rovato (BS) P.IVA 02197640174 ufficio@edilnord.it 030 7721560"),
                           QStringLiteral("128.500,00 €"),
                           QStringLiteral("3.200,00 €")}
            << QStringList{CLAUSOLE_ATTESE.left(40), PAGAMENTO_DEFAULT,
                           QStringLiteral("da definire")};
        QTest::newRow("clausole assenti")
            << ModificaContratto([](ContrattoPdfDati& c) { c.clausole.reset(); })
            << QStringList{QStringLiteral("CLAUSOLE ") + CLAUSOLE_ATTESE} << QStringList{};
        // Clauses made only of blanks, tabs and line breaks count as missing, so the standard ones
        // are printed and not an empty section.
        QTest::newRow("clausole di soli spazi")
            << ModificaContratto([](ContrattoPdfDati& c) { c.clausole = QStringLiteral(" \n\t "); })
            << QStringList{QStringLiteral("CLAUSOLE ") + CLAUSOLE_ATTESE} << QStringList{};
        QTest::newRow("pagamento assente")
            << ModificaContratto([](ContrattoPdfDati& c) { c.modalitaPagamento.reset(); })
            << QStringList{QStringLiteral("PAGAMENTI ") + PAGAMENTO_DEFAULT} << QStringList{};
        // An optional that holds an empty string is a different state from one that was reset;
        // both must lead to the same fallback.
        QTest::newRow("pagamento vuoto")
            << ModificaContratto([](ContrattoPdfDati& c) { c.modalitaPagamento = QString(); })
            << QStringList{QStringLiteral("PAGAMENTI ") + PAGAMENTO_DEFAULT} << QStringList{};
        // The heading is followed directly by the start date, so the duration disappears with its
        // label and leaves nothing in its place.
        QTest::newRow("senza durata")
            << ModificaContratto([](ContrattoPdfDati& c) { c.durataGiorni.reset(); })
            << QStringList{QStringLiteral("TEMPI Inizio previsto: 01/07/2026")}
            << QStringList{QStringLiteral("Durata stimata")};
        // Missing dates are treated unlike a missing duration or signature: their labels stay and
        // "da definire" takes the place of the value.
        QTest::newRow("senza date") << ModificaContratto([](ContrattoPdfDati& c) {
            c.dataInizio.reset();
            c.dataFine.reset();
        }) << QStringList{QStringLiteral("Inizio previsto: da definire Fine prevista: da definire")}
                                    << QStringList{};
        QTest::newRow("senza firma")
            << ModificaContratto([](ContrattoPdfDati& c) { c.dataFirma.reset(); })
            << QStringList{QStringLiteral("Preventivo di riferimento: PREV/2026/0008")}
            << QStringList{QStringLiteral("Firma:")};
        // The end of the clauses must run straight into ALLEGATI, which proves that the heading of
        // the notes goes along with their text.
        QTest::newRow("note di soli spazi")
            << ModificaContratto([](ContrattoPdfDati& c) { c.note = QStringLiteral("   "); })
            << QStringList{QStringLiteral("Penale di 100 euro per giorno di ritardo. ALLEGATI")}
            << QStringList{QStringLiteral("NOTE")};
        QTest::newRow("note assenti")
            << ModificaContratto([](ContrattoPdfDati& c) { c.note.reset(); }) << QStringList{}
            << QStringList{QStringLiteral("NOTE")};
        // The next heading follows the subject at once, so no site line is left over.
        QTest::newRow("senza cantiere")
            << ModificaContratto([](ContrattoPdfDati& c) { c.cantiere.reset(); })
            << QStringList{QStringLiteral("OGGETTO DEI LAVORI Ampliamento deposito CORRISPETTIVO")}
            << QStringList{QStringLiteral("Cantiere")};
        // The province is still set to BS here, but without a town it isn't printed either. The
        // e-mail is present yet empty and must be skipped, leaving the VAT number next to the
        // phone.
        QTest::newRow("cliente senza città")
            << ModificaContratto([](ContrattoPdfDati& c) {
                   c.cliente.citta.reset();
                   c.cliente.email = QString();
               })
            << QStringList{QStringLiteral("Via dell'Industria 8 P.IVA 02197640174 030 7721560")}
            << QStringList{QStringLiteral("(BS)"), QStringLiteral("edilnord.it")};
    }
    void casiLimite()
    {
        QFETCH(ModificaContratto, modifica);
        QFETCH(QStringList, presenti);
        QFETCH(QStringList, assenti);
        // Built anew for each row, so one row's change can't carry over into another.
        ContrattoPdfDati c = contrattoDiProva();
        modifica(c);
        const QString continuo = letto(c).testoContinuo();
        // On failure the message shows the missing text together with everything that was read, as
        // the position of a mismatch is otherwise hard to see.
        for (const QString& t : presenti)
            QVERIFY2(continuo.contains(t), qPrintable(t + u"\nin: "_s + continuo));
        for (const QString& t : assenti)
            QVERIFY2(!continuo.contains(t), qPrintable(t + u"\nin: "_s + continuo));
    }

    // Blank lines and spaces around the clauses would show as an empty line and an indent.
    void clausoleSenzaSpaziAttorno()
    {
        ContrattoPdfDati c = contrattoDiProva();
        c.clausole = QStringLiteral("\n\n   Prima clausola.   \n");
        const PdfLetto pdf = letto(c);
        const auto titolo = pdf.parola(1, QStringLiteral("CLAUSOLE"));
        const auto prima = pdf.parola(1, QStringLiteral("Prima"));
        // Either word may not be found; both are tested before their positions are read.
        QVERIFY(titolo && prima);
        // The text alone can't show stray blanks, so positions are measured. Three leading spaces
        // left in would push the word to the right of 42 by more than the half unit allowed.
        QCOMPARE_LE(std::abs(prima->xMin - 42), 0.5);
        // The gap between the heading and the first clause must stay within 10; the two leading
        // line breaks, if kept, would move the clause further down.
        QCOMPARE_LE(prima->yMin - titolo->yMax, 10.0);
    }

    // Gives the fields values that differ from one another, such as 5, 6.5 and 7.5 or three
    // successive dates, so that a field copied from its neighbour is caught as surely as one left
    // out. A new field in the PDF data needs a value and a comparison here.
    void aPdfCopiaOgniCampo()
    {
        ContrattoElenco e;
        e.id = QStringLiteral("con-9");
        e.numero = QStringLiteral("CONTR/2026/0009");
        e.data_firma = QStringLiteral("2026-01-02");
        e.data_inizio = QStringLiteral("2026-01-03");
        e.data_fine = QStringLiteral("2026-01-04");
        e.durata_giorni = 5;
        e.importo = 6.5;
        e.oneri_sicurezza = 7.5;
        e.modalita_pagamento = QStringLiteral("pagamento");
        e.clausole = QStringLiteral("clausole");
        e.note = QStringLiteral("note");
        e.preventivo.numero = QStringLiteral("PREV/2026/0009");
        e.preventivo.oggetto = QStringLiteral("oggetto");
        // Also filled by position. The id, the contact and the final flag are set but not compared
        // below.
        e.cliente = {QStringLiteral("cli"),       QStringLiteral("Ditta"),
                     QStringLiteral("IT1"),       QStringLiteral("Via 1"),
                     QStringLiteral("Brescia"),   QStringLiteral("BS"),
                     QStringLiteral("a@b.it"),    QStringLiteral("030"),
                     QStringLiteral("referente"), true};
        Cantiere cantiere;
        cantiere.codice = QStringLiteral("C-9");
        cantiere.denominazione = QStringLiteral("Cantiere nove");
        e.cantiere = cantiere;

        const ContrattoPdfDati d = aPdf(e);
        QCOMPARE(d.numero, e.numero);
        QCOMPARE(d.dataFirma, e.data_firma);
        QCOMPARE(d.dataInizio, e.data_inizio);
        QCOMPARE(d.dataFine, e.data_fine);
        QCOMPARE(d.durataGiorni, e.durata_giorni);
        QCOMPARE(d.importo, 6.5);
        QCOMPARE(d.oneriSicurezza, 7.5);
        QCOMPARE(d.modalitaPagamento, e.modalita_pagamento);
        QCOMPARE(d.clausole, e.clausole);
        QCOMPARE(d.note, e.note);
        QCOMPARE(d.oggetto, QStringLiteral("oggetto"));
        QCOMPARE(d.preventivoNumero, QStringLiteral("PREV/2026/0009"));
        QCOMPARE(d.cliente.ragione_sociale, QStringLiteral("Ditta"));
        QCOMPARE(d.cliente.partita_iva, e.cliente.partita_iva);
        QCOMPARE(d.cliente.indirizzo, e.cliente.indirizzo);
        QCOMPARE(d.cliente.citta, e.cliente.citta);
        QCOMPARE(d.cliente.provincia, e.cliente.provincia);
        QCOMPARE(d.cliente.email, e.cliente.email);
        QCOMPARE(d.cliente.telefono, e.cliente.telefono);
        // Must hold before the arrows below dereference the site.
        QVERIFY(d.cantiere);
        QCOMPARE(d.cantiere->codice, QStringLiteral("C-9"));
        QCOMPARE(d.cantiere->denominazione, QStringLiteral("Cantiere nove"));

        // A contract without a site must give an empty optional, not a site with empty strings.
        e.cantiere.reset();
        QVERIFY(!aPdf(e).cantiere);
    }

private:
    std::unique_ptr<test::DatiDemo> m_dati;
};

ORVEK_TEST(TestContrattoPdf)
#include "tst_contratto_pdf.moc"

/*
 * Renders quotes to PDF bytes, reads them back and compares the text, fonts, pictures and word
 * positions with what a customer should see. A quote comes either from the demo dataset, read by
 * id, or from the fixture's ready-made one, which each test gets afresh and may alter. It then
 * goes through letto(), which computes the totals, renders and returns a reader over the result.
 * Tests with several cases keep their rows in the matching _data slot. Line-by-line checks use
 * testo(), while phrases that may run across lines use testoContinuo().
 */
#include "fixture_pdf.h"
#include "modules/preventivi/casi/documenti/preventivo_pdf.h"
#include "modules/preventivi/data/letture.h"
#include "modules/preventivi/domain/unita_misura.h"
#include "shared/lib/formato.h"
#include "shared/pdf/strumenti_pdf.h"
#include "support/attesa.h"
#include "support/registro_test.h"

#include <QTest>

using namespace orvek;
using namespace Qt::StringLiterals;
using namespace orvek::preventivi;
using orvek::test::conSpaziSemplici;
using orvek::test::PdfLetto;

// Column values of a data-driven test travel through Qt's meta-type system, and prezziUnitari has
// a column of this type. The macro must stand outside every namespace, hence the full name.
Q_DECLARE_METATYPE(orvek::UnitaMisura)

namespace {

// Totals are computed here from the quote as it is passed in, so a test must finish altering `p`
// before the call. No firm is given, so the pages carry the product's letterhead. With an empty
// `conservaCome` no copy of the bytes is handed to test::conserva.
PdfLetto letto(const PreventivoDettaglio& p, const QString& conservaCome = {})
{
    const QByteArray pdf = PreventivoPdf(p, test::totaliDi(p)).genera();
    if (!conservaCome.isEmpty())
        test::conserva(conservaCome, pdf);
    return PdfLetto(pdf);
}

// A line that is nothing but `titolo`: a section's title, not a word inside a sentence.
bool haTitolo(const QString& testo, const QString& titolo)
{
    // The line breaks are spelled out because, without the multiline option, ^ and $ match only at
    // the ends of the whole text. So "NOTE" is found when alone on its line but not in "NOTE SULLA
    // STIMA", where another word follows. The title is escaped so that its punctuation is not read
    // as pattern.
    return testo.contains(QRegularExpression(QStringLiteral("(^|\\n)\\s*") +
                                             QRegularExpression::escape(titolo) +
                                             QStringLiteral("\\s*(\\n|$)")));
}

} // namespace

class TestPreventivoPdf : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_dati = std::make_unique<test::DatiDemo>(); }
    void cleanupTestCase() { m_dati.reset(); }

    // The whole path on one real record: read through the data layer, rendered, then checked block
    // by block and item by item.
    void preventivoDelDataset()
    {
        // The result may be empty, so it is verified before the dereferences that follow; QVERIFY
        // leaves the test on failure.
        const auto p = test::attendi(dettaglioPreventivo(QStringLiteral("pre-2")));
        QVERIFY(p);
        const PdfLetto pdf = letto(*p, QStringLiteral("pre-2.pdf"));
        QCOMPARE(pdf.pagine(), 1);
        // Two views of the same page: `testo` keeps the lines, needed to prove that cells share a
        // row, while `continuo` joins them, so a title and the paragraph under it can be matched
        // as one phrase.
        const QString testo = pdf.testo();
        const QString continuo = pdf.testoContinuo();

        // The amounts hang together: 22% of 53.898,24 is 11.857,61 and their sum is 65.755,85.
        // Gross and net are equal because this quote has no discount. A change to the dataset's
        // items or to the rounding shows up here first.
        for (const QString& atteso : {
                 QStringLiteral("PREVENTIVO"),
                 QStringLiteral("n. PREV/2026/0007"),
                 QStringLiteral("del 03/06/2026"),
                 QStringLiteral("SPETTABILE"),
                 QStringLiteral("Immobiliare Colle Verde S.r.l."),
                 QStringLiteral("Via Vittorio Veneto 41"),
                 QStringLiteral("Brescia (BS)"),
                 QStringLiteral("P.IVA 03481250987"),
                 QStringLiteral("info@immobiliarecolleverde.it"),
                 QStringLiteral("030 2458117"),
                 QStringLiteral("RIFERIMENTI"),
                 QStringLiteral("Villa bifamiliare Colle Verde"),
                 QStringLiteral("Commessa C-2026-01"),
                 QStringLiteral("Validità offerta: 03/07/2026"),
                 QStringLiteral("OGGETTO"),
                 QStringLiteral("Impianti e finiture — Villa bifamiliare Colle Verde"),
                 QStringLiteral("Imponibile lordo 53.898,24 €"),
                 QStringLiteral("Imponibile 53.898,24 €"),
                 QStringLiteral("IVA 22% 11.857,61 €"),
                 QStringLiteral("TOTALE 65.755,85 €"),
                 QStringLiteral(
                     "NOTE SULLA STIMA Importi calcolati a corpo dove indicato. Imponibile "
                     "e prezzi unitari sono IVA e oneri finanziari esclusi, salvo diversa "
                     "indicazione."),
                 QStringLiteral(
                     "CONDIZIONI DI PAGAMENTO Rimessa diretta a 30 giorni data fattura."),
                 QStringLiteral("L’Impresa"),
                 QStringLiteral("Per accettazione, il Committente"),
                 QStringLiteral("Preventivo PREV/2026/0007 — Immobiliare Colle Verde S.r.l."),
                 QStringLiteral("Pagina 1 di 1"),
             })
            QVERIFY2(continuo.contains(atteso), qPrintable(atteso));

        // The six headings must fall on one line, in the order in which the item cells are checked
        // below.
        QVERIFY(test::rigaCon(testo, {QStringLiteral("#"), QStringLiteral("DESCRIZIONE"),
                                      QStringLiteral("QUANTITÀ"), QStringLiteral("PREZZO UN."),
                                      QStringLiteral("U.M."), QStringLiteral("IMPORTO")}));
        // Each item on its line: position, quantity, unit price, unit, amount.
        const ParametriPreventivo parametri = parametriPreventivo(*p);
        for (qsizetype i = 0; i < p->voci.size(); ++i) {
            const VoceDettaglio& v = p->voci[i];
            // The amount is recomputed with the domain's own function and the quote's parameters,
            // so the test follows the dataset instead of repeating its figures.
            const double importo = calcolaVoce(voceCalcolabile(v), parametri).importo;
            // The printed unit price is derived, amount divided by quantity, and not read from a
            // field. The division needs a quantity other than zero; that case has its own row in
            // prezziUnitari. Formatted amounts go through conSpaziSemplici so that their spaces
            // compare equal to those of the page text.
            const QStringList parti{QString::number(i + 1), numero(v.quantita),
                                    conSpaziSemplici(euro(importo / v.quantita)),
                                    etichettaUnita(v.unita_misura),
                                    conSpaziSemplici(euro(importo))};
            QVERIFY2(test::rigaCon(testo, parti), qPrintable(parti.join(u" | ")));
            QVERIFY2(continuo.contains(v.descrizione), qPrintable(v.descrizione));
            // A note is optional, and its text is looked for only when the item has one.
            if (v.note)
                QVERIFY2(continuo.contains(*v.note), qPrintable(*v.note));
        }
        QVERIFY(!continuo.contains(QStringLiteral("Sconto")));
        // This quote has no notes of its own, but the estimate's title begins with the same word,
        // so a plain contains() would find it: only a line made of the title alone counts.
        QVERIFY(!haTitolo(testo, QStringLiteral("NOTE")));
    }

    // What a viewer shows beside the text. The title is built from the quote's number, the subject
    // is the quote's subject, and the author is the product because no firm is passed.
    void informazioniCaratteriELogo()
    {
        const PdfLetto pdf = letto(test::preventivoDiProva());
        QCOMPARE(pdf.info(QStringLiteral("Title")), QStringLiteral("Preventivo PREV/2026/0008"));
        QCOMPARE(pdf.info(QStringLiteral("Author")), QStringLiteral("ORVEK"));
        QCOMPARE(pdf.info(QStringLiteral("Subject")), QStringLiteral("Ampliamento deposito"));
        QStringList caratteri;
        for (const auto& c : pdf.caratteri()) {
            // Both faces belong to the standard PDF fonts, which a viewer supplies itself, so the
            // file must name them without embedding them.
            QVERIFY2(!c.incorporato, qPrintable(c.nome));
            caratteri.append(c.nome);
        }
        // Sorted so that the comparison does not depend on the order in which the fonts are
        // listed.
        caratteri.sort();
        QCOMPARE(caratteri,
                 (QStringList{QStringLiteral("Helvetica"), QStringLiteral("Helvetica-Bold")}));
        // The logo, with its transparent corners as a soft mask.
        QStringList tipi;
        // Each picture is described by a line whose first word is its kind; only that word is
        // compared.
        for (const QString& immagine : pdf.immagini())
            tipi.append(immagine.section(QLatin1Char(' '), 0, 0));
        QCOMPARE(tipi, (QStringList{QStringLiteral("image"), QStringLiteral("smask")}));
        // The word must exist before its position is read. It is expected at 42 + 28 + 8 = 78 pt
        // from the left edge, within half a point.
        const auto logo = pdf.parola(1, QStringLiteral("ORVEK"));
        QVERIFY(logo);
        // Name beside the 28 pt logo box, 8 pt after it.
        QCOMPARE_LE(std::abs(logo->xMin - (42 + 28 + 8)), 0.5);
    }

    // `riga` holds the cells after the description: quantity, unit price, unit and amount, as
    // printed.
    void prezziUnitari_data()
    {
        QTest::addColumn<UnitaMisura>("unita");
        QTest::addColumn<double>("quantita");
        QTest::addColumn<double>("materiale");
        QTest::addColumn<QStringList>("riga");

        // 12,5 × 47,28 is exactly 591,00, and dividing back gives 47,28 again: the plain case,
        // with no rounding.
        QTest::newRow("12,5 m² per 591,00")
            << UnitaMisura::Mq << 12.5 << 47.28
            << QStringList{QStringLiteral("12,5"), QStringLiteral("47,28 €"), QStringLiteral("m²"),
                           QStringLiteral("591,00 €")};
        // 3 × 33.333333 rounds to 100.00, and 100.00 / 3 shows 33,33.
        QTest::newRow("3 per 100,00")
            << UnitaMisura::Cad << 3.0 << 33.333333
            << QStringList{QStringLiteral("3"), QStringLiteral("33,33 €"), QStringLiteral("n."),
                           QStringLiteral("100,00 €")};
        // With no quantity the amount is zero and there is nothing to divide by: the price must
        // print as 0,00 €, neither the 1.200 of the material nor the result of a division by zero.
        QTest::newRow("quantità zero")
            << UnitaMisura::Corpo << 0.0 << 1200.0
            << QStringList{QStringLiteral("0"), QStringLiteral("0,00 €"), QStringLiteral("a corpo"),
                           QStringLiteral("0,00 €")};
    }
    void prezziUnitari()
    {
        QFETCH(UnitaMisura, unita);
        QFETCH(double, quantita);
        QFETCH(double, materiale);
        QFETCH(QStringList, riga);
        PreventivoDettaglio p = test::preventivoDiProva();
        // A single item replaces the fixture's, so the row found can only be the one under test.
        p.voci = {test::voce(QStringLiteral("Voce in prova"), unita, quantita, materiale)};
        const QString testo = letto(p).testo();
        QVERIFY2(test::rigaCon(testo, QStringList{QStringLiteral("Voce in prova")} + riga),
                 qPrintable(testo));
    }

    // 3% of 99,25 is 2,9775, printed as 2,98; 99,25 − 2,98 leaves 96,27; 22% of that is 21,1794,
    // printed as 21,18; the total is 117,45. The figures are chosen so that both the discount and
    // the tax need rounding.
    void sconto_data()
    {
        QTest::addColumn<double>("percentuale");
        QTest::addColumn<QStringList>("presenti");
        QTest::addColumn<QStringList>("assenti");
        QTest::newRow("3% su 99,25")
            << 3.0
            << QStringList{QStringLiteral("Imponibile lordo 99,25 €"),
                           QStringLiteral("Sconto 3% - 2,98 €"),
                           QStringLiteral("Imponibile 96,27 €"), QStringLiteral("IVA 22% 21,18 €"),
                           QStringLiteral("TOTALE 117,45 €")}
            << QStringList{};
        // At zero the discount line disappears altogether instead of showing 0%, and the net
        // equals the gross.
        QTest::newRow("nessuno sconto") << 0.0
                                        << QStringList{QStringLiteral("Imponibile lordo 99,25 €"),
                                                       QStringLiteral("Imponibile 99,25 €")}
                                        << QStringList{QStringLiteral("Sconto")};
    }
    void sconto()
    {
        QFETCH(double, percentuale);
        QFETCH(QStringList, presenti);
        QFETCH(QStringList, assenti);
        PreventivoDettaglio p = test::preventivoDiProva();
        p.sconto_percentuale = percentuale;
        // One lump-sum item of quantity 1 makes the gross equal to the 99,25 of its material.
        p.voci = {test::voce(QStringLiteral("Tramezza"), UnitaMisura::Corpo, 1, 99.25)};
        const QString continuo = letto(p, QStringLiteral("sconto.pdf")).testoContinuo();
        for (const QString& t : presenti)
            QVERIFY2(continuo.contains(t), qPrintable(t + u" in "_s + continuo));
        for (const QString& t : assenti)
            QVERIFY2(!continuo.contains(t), qPrintable(t));
    }

    // Each row carries a function that changes the complete fixture quote. `presenti` often spans
    // two neighbouring fields, which proves that nothing is printed between them when a part is
    // missing; `assenti` lists what must have gone.
    void partiFacoltative_data()
    {
        QTest::addColumn<test::ModificaPreventivo>("modifica");
        QTest::addColumn<QStringList>("presenti");
        QTest::addColumn<QStringList>("assenti");

        // The lambda is wrapped explicitly because the value's type must be that of the column; a
        // bare lambda has a type of its own.
        QTest::newRow("completo")
            << test::ModificaPreventivo([](PreventivoDettaglio&) {})
            << QStringList{QStringLiteral("Via dell'Industria 8"),
                           QStringLiteral("Rovato (BS)"),
                           QStringLiteral("P.IVA 02197640174"),
                           QStringLiteral("ufficio@edilnord.it"),
                           QStringLiteral("030 7721560"),
                           QStringLiteral("Deposito Rovato"),
                           QStringLiteral("Commessa C-2026-04"),
                           QStringLiteral("Validità offerta: 12/07/2026"),
                           QStringLiteral("CONDIZIONI DI PAGAMENTO Bonifico a 30 giorni.")}
            << QStringList{QStringLiteral("Cantiere non ancora assegnato")};
        // The province is printed only beside a city: without one the address is followed directly
        // by the VAT number.
        QTest::newRow("cliente senza città, con provincia")
            << test::ModificaPreventivo([](PreventivoDettaglio& p) { p.cliente.citta.reset(); })
            << QStringList{QStringLiteral("Via dell'Industria 8 P.IVA 02197640174")}
            << QStringList{QStringLiteral("(BS)")};
        // The brackets belong to the province and go away with it, leaving the bare city.
        QTest::newRow("città senza provincia")
            << test::ModificaPreventivo([](PreventivoDettaglio& p) { p.cliente.provincia.reset(); })
            << QStringList{QStringLiteral("Via dell'Industria 8 Rovato P.IVA")}
            << QStringList{QStringLiteral("(BS)")};
        QTest::newRow("senza indirizzo e partita IVA")
            << test::ModificaPreventivo([](PreventivoDettaglio& p) {
                   p.cliente.indirizzo.reset();
                   p.cliente.partita_iva.reset();
               })
            << QStringList{QStringLiteral(
                   "Edilnord Costruzioni S.p.A. Rovato (BS) ufficio@edilnord.it")}
            << QStringList{QStringLiteral("P.IVA"), QStringLiteral("Industria")};
        // Empty strings, not absent values: they too must leave no trace, so the next section
        // follows the VAT number at once.
        QTest::newRow("e-mail e telefono vuoti")
            << test::ModificaPreventivo([](PreventivoDettaglio& p) {
                   p.cliente.email = QString();
                   p.cliente.telefono = QString();
               })
            << QStringList{QStringLiteral("P.IVA 02197640174 RIFERIMENTI")}
            << QStringList{QStringLiteral("edilnord.it"), QStringLiteral("030")};
        // A fixed sentence takes the place of both the site's name and its job code, and the
        // validity stays.
        QTest::newRow("senza cantiere")
            << test::ModificaPreventivo([](PreventivoDettaglio& p) { p.cantiere.reset(); })
            << QStringList{QStringLiteral(
                   "RIFERIMENTI Cantiere non ancora assegnato Validità offerta: 12/07/2026")}
            << QStringList{QStringLiteral("Commessa"), QStringLiteral("Deposito Rovato")};
        // Unlike the customer's fields, the validity keeps its label and shows a dash when the
        // date is absent.
        QTest::newRow("senza validità")
            << test::ModificaPreventivo([](PreventivoDettaglio& p) { p.data_validita.reset(); })
            << QStringList{QStringLiteral("Validità offerta: —")}
            << QStringList{QStringLiteral("12/07/2026")};
        // The two optional sections are independent: notes appear while the payment conditions,
        // title included, vanish.
        QTest::newRow("con note, senza condizioni")
            << test::ModificaPreventivo([](PreventivoDettaglio& p) {
                   p.note = QStringLiteral("Prezzi validi salvo rilievo.");
                   p.condizioni_pagamento.reset();
               })
            << QStringList{QStringLiteral("NOTE Prezzi validi salvo rilievo.")}
            << QStringList{QStringLiteral("CONDIZIONI DI PAGAMENTO")};
        QTest::newRow("nota della voce") << test::ModificaPreventivo([](PreventivoDettaglio& p) {
            p.voci.first().note = QStringLiteral("Formato 60×120.");
        }) << QStringList{QStringLiteral("Muratura in blocchi Formato 60×120.")}
                                         << QStringList{};
    }
    void partiFacoltative()
    {
        QFETCH(test::ModificaPreventivo, modifica);
        QFETCH(QStringList, presenti);
        QFETCH(QStringList, assenti);
        PreventivoDettaglio p = test::preventivoDiProva();
        // Applied before rendering, on a quote built for this row alone, so no change reaches the
        // next one.
        modifica(p);
        const QString continuo = letto(p).testoContinuo();
        for (const QString& t : presenti)
            QVERIFY2(continuo.contains(t), qPrintable(t + u" in "_s + continuo));
        for (const QString& t : assenti)
            QVERIFY2(!continuo.contains(t), qPrintable(t + u" in "_s + continuo));
    }

    // Thirty items with a note each fill the first page and part of the second.
    void dueFacciate()
    {
        PreventivoDettaglio p = test::preventivoDiProva();
        p.voci.clear();
        // Item n has quantity n at 10 each, so its amount is 10 × n, for instance 70,00 € for the
        // seventh: each row can be recognised by its own figure.
        for (int n = 1; n <= 30; ++n)
            p.voci.append(test::voce(QStringLiteral("Lavorazione numero %1").arg(n),
                                     UnitaMisura::Mq, n, 10,
                                     QStringLiteral("Nota della lavorazione %1").arg(n)));
        const PdfLetto pdf = letto(p, QStringLiteral("due-facciate.pdf"));
        QCOMPARE(pdf.pagine(), 2);

        const QString prima = pdf.testo(1);
        const QString seconda = pdf.testo(2);
        // Empty lines are dropped so that the first entry is the first printed line, which must be
        // the column headings repeated. value(0) gives an empty string if the page has no text, so
        // the check fails without reading out of range.
        const QStringList righeSeconda = seconda.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY(test::rigaCon(righeSeconda.value(0),
                              {QStringLiteral("#"), QStringLiteral("DESCRIZIONE"),
                               QStringLiteral("QUANTITÀ"), QStringLiteral("PREZZO UN."),
                               QStringLiteral("U.M."), QStringLiteral("IMPORTO")}));
        QVERIFY(prima.contains(QStringLiteral("Pagina 1 di 2")));
        QVERIFY(seconda.contains(QStringLiteral("Pagina 2 di 2")));
        QVERIFY(seconda.contains(QStringLiteral("TOTALE")));

        // Every row whole on one page: its description, its note and its amount together.
        int sullaPrima = 0;
        for (int n = 1; n <= 30; ++n) {
            const QString descrizione = QStringLiteral("Lavorazione numero %1").arg(n);
            const QString nota = QStringLiteral("Nota della lavorazione %1").arg(n);
            const QString importo = conSpaziSemplici(euro(n * 10.0));
            // The space after the description keeps "numero 1" from matching "numero 10".
            const bool inPrima = test::rigaCon(prima, {descrizione + u' ', importo});
            const bool inSeconda = test::rigaCon(seconda, {descrizione + u' ', importo});
            // Exactly one page must have the row: both would mean it is repeated, neither that it
            // is lost or split from its amount.
            QVERIFY2(inPrima != inSeconda, qPrintable(descrizione));
            const QString& pagina = inPrima ? prima : seconda;
            QVERIFY2(pagina.contains(QRegularExpression(u"\\n\\s*"_s + nota + u"\\s*\\n"_s)),
                     qPrintable(nota));
            // Counted before the comparison below, which relies on it. If rows 1 to 18 are on the
            // first page, row 19 gives 19 <= 18, false on both sides. Were row 20 back on the
            // first, the count would be 19 and 20 <= 19 would disagree with `inPrima`.
            sullaPrima += inPrima ? 1 : 0;
            // In order: once on the second page, never back on the first.
            QVERIFY(inPrima == (n <= sullaPrima));
        }
        // The break must come neither almost at once nor after the last item. The word check that
        // follows leaves a band empty on the 841,89 pt tall A4 page: each word ends above 781,89
        // or starts below 791,89.
        QVERIFY(sullaPrima > 5 && sullaPrima < 30);
        // Rows end above the bottom margin (60 pt), where the footer begins.
        for (const auto& parola : pdf.parole(1))
            QVERIFY2(parola.yMax < 841.89 - 60 || parola.yMin > 841.89 - 60 + 10,
                     qPrintable(parola.testo));
    }

private:
    // Held from before the first test to after the last; preventivoDelDataset reads its quote by
    // id while it is alive.
    std::unique_ptr<test::DatiDemo> m_dati;
};

// The class has Q_OBJECT in a .cpp file, so moc's output has to be included here, after its
// definition.
ORVEK_TEST(TestPreventivoPdf)
#include "tst_preventivo_pdf.moc"

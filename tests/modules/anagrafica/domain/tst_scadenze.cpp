/*
 * Checks the deadline rules for personnel documents: how a due date becomes a day count and a
 * state, and how states feed summaries, sorting and checklists of mandatory types. The tests are
 * data driven: a slot ending in _data fills a table and the slot of the same name runs once for
 * each row. Due dates are mostly written as offsets from one fixed day, which is also passed to
 * the functions as today, so results don't depend on the clock. States are mostly compared as
 * text, which keeps the tables and the failure messages readable.
 */
#include "modules/anagrafica/domain/scadenze.h"
#include "shared/lib/formato.h"
#include "shared/records/records.h"
#include "support/registro_test.h"

#include <QTest>

#include <vector>

using namespace orvek;
using namespace orvek::anagrafica;

namespace {

// A fixed today, chosen so that the advance-notice windows reach across the spring
// daylight-saving change (2026-03-29 in Europe/Rome).
const QDate OGGI(2026, 3, 20);

// Turns an offset from OGGI into the ISO text that the domain functions take. Negative offsets are
// in the past: giorno(-1) is 2026-03-19 and giorno(45) is 2026-05-04. Calendar arithmetic on QDate
// has no clock time in it, so the daylight-saving change can't shift an expected date.
QString giorno(int daOggi)
{
    return isoDa(OGGI.addDays(daOggi));
}

// Today in the same text form as the due dates, handed to each function under test as its
// reference day.
QString oggi()
{
    return giorno(0);
}

// Builds a document whose due date lies daOggi days from OGGI. The default id is shared by all
// documents that don't name one, so tests that look at identity or order, such as
// ordinaPerUrgenza, have to pass their own.
DocumentoValutabile doc(TipoDocumento tipo, int daOggi, const QString& id = QStringLiteral("d"))
{
    return {id, tipo, giorno(daOggi)};
}

// Takes the due date as raw text instead of an offset, for rows that need a value that is not a
// date, such as "?".
DocumentoValutabile docConTesto(TipoDocumento tipo, const QString& scadenza)
{
    return {QStringLiteral("d"), tipo, scadenza};
}

// Reduces a checklist to its states, in the checklist's own order. Comparing the whole list at
// once checks the number of entries, their order and their states together.
QStringList stati(const std::vector<VoceChecklistDocumento>& checklist)
{
    QStringList testi;
    for (const auto& voce : checklist)
        testi.append(aTesto(voce.stato));
    return testi;
}

// Builds a checklist entry by hand, so that the final verdict can be tested without going through
// checklistDocumenti. Only the state and the presence mark are set; type, label and blocking mark
// stay as the default constructor leaves them.
VoceChecklistDocumento voceCon(const QString& stato)
{
    VoceChecklistDocumento voce;
    // The text must be a state that daTesto recognises, because value() is taken without looking
    // first. Rows that use this helper are therefore limited to valido, in_scadenza, scaduto and
    // mancante.
    voce.stato = daTesto<StatoChecklist>(stato).value();
    // Keeps the same rule that the checklistDocumenti test demands of real entries: an entry is
    // present exactly when its state is not Mancante. An expired document still counts as present.
    voce.presente = voce.stato != StatoChecklist::Mancante;
    return voce;
}

} // namespace

// Qt Test finds the tests among the private slots by name, so a slot and its _data partner must be
// renamed together. Many slots share their name with the domain function they test, and inside the
// class the slot hides that function. That is why such calls carry the anagrafica:: prefix, while
// bloccaOperativita and etichettaTipoDocumento can do without it.
class TestScadenze : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Holds the expected table of document types, written out here rather than read from the
    // domain code, so a changed label, position, window or blocking mark shows up as a failure. A
    // new type needs a row of its own to be covered.
    void tipiDocumento_data()
    {
        // QFETCH looks columns up by name and type, and the values of a row are streamed in the
        // order in which the columns are added. Changing a column here means changing the rows and
        // the matching QFETCH too.
        QTest::addColumn<TipoDocumento>("tipo");
        QTest::addColumn<int>("posizione");
        QTest::addColumn<QString>("etichetta");
        QTest::addColumn<int>("preavviso");
        QTest::addColumn<bool>("bloccante");

        QTest::newRow("durc") << TipoDocumento::Durc << 0 << QStringLiteral("DURC") << 45 << true;
        QTest::newRow("inail") << TipoDocumento::Inail << 1 << QStringLiteral("Posizione INAIL")
                               << 30 << true;
        QTest::newRow("visura_camerale") << TipoDocumento::VisuraCamerale << 2
                                         << QStringLiteral("Visura camerale") << 30 << false;
        QTest::newRow("attestato_sicurezza")
            << TipoDocumento::AttestatoSicurezza << 3 << QStringLiteral("Attestato di sicurezza")
            << 60 << true;
        QTest::newRow("visita_medica") << TipoDocumento::VisitaMedica << 4
                                       << QStringLiteral("Visita medica di idoneità") << 60 << true;
        QTest::newRow("assicurazione") << TipoDocumento::Assicurazione << 5
                                       << QStringLiteral("Polizza assicurativa") << 30 << true;
        QTest::newRow("pos") << TipoDocumento::Pos << 6
                             << QStringLiteral("Piano Operativo di Sicurezza") << 30 << true;
        QTest::newRow("idoneita_tecnica")
            << TipoDocumento::IdoneitaTecnica << 7
            << QStringLiteral("Idoneità tecnico-professionale") << 30 << false;
        QTest::newRow("tesserino") << TipoDocumento::Tesserino << 8
                                   << QStringLiteral("Tesserino di riconoscimento") << 30 << true;
        QTest::newRow("formazione_base")
            << TipoDocumento::FormazioneBase << 9 << QStringLiteral("Formazione generale sicurezza")
            << 60 << true;
        QTest::newRow("altro") << TipoDocumento::Altro << 10 << QStringLiteral("Altro documento")
                               << 30 << false;
    }

    // Each type's label, its place in the dialog's order, its notice window and whether it
    // blocks, seen through the judgement of documents that expire at the window's edges.
    void tipiDocumento()
    {
        QFETCH(TipoDocumento, tipo);
        QFETCH(int, posizione);
        QFETCH(QString, etichetta);
        QFETCH(int, preavviso);
        QFETCH(bool, bloccante);

        QCOMPARE(etichettaTipoDocumento(tipo), etichetta);
        // The position is checked against the label table itself: the entry at that index must be
        // for this type. Swapping two entries leaves the labels right but makes both of their rows
        // fail here.
        QCOMPARE(ETICHETTE_TIPO_DOCUMENTO.at(static_cast<std::size_t>(posizione)).first, tipo);
        // The notice window includes its last day. For a DURC with 45 days of notice, a due date
        // 45 days ahead (2026-05-04) is already expiring, while 46 days ahead (2026-05-05) is
        // still valid.
        QCOMPARE(aTesto(anagrafica::valutaScadenza(tipo, giorno(preavviso), oggi()).stato),
                 QStringLiteral("in_scadenza"));
        QCOMPARE(aTesto(anagrafica::valutaScadenza(tipo, giorno(preavviso + 1), oggi()).stato),
                 QStringLiteral("valido"));
        // One day past the due date is enough to be expired, whatever the type's notice window.
        const auto scaduto = anagrafica::valutaScadenza(tipo, giorno(-1), oggi());
        QCOMPARE(aTesto(scaduto.stato), QStringLiteral("scaduto"));
        QCOMPARE(scaduto.bloccante, bloccante);
        QCOMPARE(bloccaOperativita(tipo), bloccante);
        // The blocking mark belongs to the type and not to the state: a document that is still
        // valid reports the same mark as an expired one. Code that wants to know whether work is
        // blocked now has to look at the state as well.
        QCOMPARE(anagrafica::valutaScadenza(tipo, giorno(preavviso + 1), oggi()).bloccante,
                 bloccante);
    }

    void differenzaGiorni_data()
    {
        QTest::addColumn<QString>("da");
        QTest::addColumn<QString>("a");
        QTest::addColumn<int>("giorni");

        // Latin-1 is enough for the plain ASCII dates used here. An accented letter in a UTF-8
        // source would come out as two characters, so text such as "idoneità" has to go through
        // QStringLiteral as in the label table.
        const auto t = [](const char* testo) { return QString::fromLatin1(testo); };
        QTest::newRow("stesso giorno") << t("2026-05-10") << t("2026-05-10") << 0;
        QTest::newRow("giorno dopo") << t("2026-05-10") << t("2026-05-11") << 1;
        QTest::newRow("giorno prima") << t("2026-05-10") << t("2026-05-09") << -1;
        // Where this change applies, the two midnights are only 47 hours apart. Dividing elapsed
        // hours by 24 and cutting off the rest would give 1, so the expected 2 holds the function
        // to counting calendar days. The autumn row spans 49 hours, and the backward row checks
        // that a negative result isn't cut towards zero.
        QTest::newRow("ora legale in primavera") << t("2026-03-28") << t("2026-03-30") << 2;
        QTest::newRow("ora solare in autunno") << t("2026-10-24") << t("2026-10-26") << 2;
        QTest::newRow("a ritroso sull'ora legale") << t("2026-03-30") << t("2026-03-28") << -2;
        QTest::newRow("un anno sull'ora legale") << t("2026-01-01") << t("2027-01-01") << 365;
        // 2028 is a leap year, so 29 February lies between the two dates and the count is 2
        // instead of 1.
        QTest::newRow("anno bisestile") << t("2028-02-28") << t("2028-03-01") << 2;
        // Only the date part counts, whether a T or a space comes before the time. These two
        // moments are little more than 24 hours apart on the clock, yet the dates differ by 2
        // days.
        QTest::newRow("orario dopo la data")
            << t("2026-03-28T23:59:00") << t("2026-03-30 00:01") << 2;
        // A day beyond the end of the month is not rejected but carried over: 30 February 2026
        // becomes 2 March, which is 2 days after 28 February. A strict date parser would refuse it
        // and the result would fall to 0.
        QTest::newRow("giorno fuori mese riporta") << t("2026-02-28") << t("2026-02-30") << 2;
        // If either end can't be read, the difference is 0, the same value as for two equal days.
        // Callers can't tell the two cases apart from the number alone.
        QTest::newRow("fine illeggibile") << t("2026-05-10") << t("30/05/2026") << 0;
        QTest::newRow("inizio illeggibile") << t("n/d") << t("2026-05-10") << 0;
        QTest::newRow("vuoto") << QString() << t("2026-05-10") << 0;
        // Month and day need two digits. A lenient parser would read 2026-5-10 and answer 10; here
        // the text counts as unreadable and the result is 0.
        QTest::newRow("cifre mancanti") << t("2026-5-10") << t("2026-05-20") << 0;
    }

    void differenzaGiorni()
    {
        QFETCH(QString, da);
        QFETCH(QString, a);
        QFETCH(int, giorni);

        QCOMPARE(anagrafica::differenzaGiorni(da, a), giorni);
    }

    void valutaScadenza_data()
    {
        QTest::addColumn<TipoDocumento>("tipo");
        QTest::addColumn<QString>("scadenza");
        QTest::addColumn<int>("giorni");
        QTest::addColumn<QString>("stato");
        QTest::addColumn<bool>("bloccante");

        const auto durc = TipoDocumento::Durc;
        const auto visura = TipoDocumento::VisuraCamerale;
        const auto visita = TipoDocumento::VisitaMedica;
        // A value that none of the named types in the tables above uses, to show what happens when
        // a type has no rule: no notice window and no blocking mark.
        const auto fuoriTabella = static_cast<TipoDocumento>(99);
        const auto s = [](const char* testo) { return QString::fromLatin1(testo); };

        QTest::newRow("durc fra 45 giorni") << durc << giorno(45) << 45 << s("in_scadenza") << true;
        QTest::newRow("durc fra 46 giorni") << durc << giorno(46) << 46 << s("valido") << true;
        // The due date itself is still covered: with 0 days left the document is expiring, and it
        // becomes expired only when the count drops to -1.
        QTest::newRow("durc oggi") << durc << giorno(0) << 0 << s("in_scadenza") << true;
        QTest::newRow("durc ieri") << durc << giorno(-1) << -1 << s("scaduto") << true;
        QTest::newRow("visita fra 60 giorni")
            << visita << giorno(60) << 60 << s("in_scadenza") << true;
        QTest::newRow("visita fra 61 giorni") << visita << giorno(61) << 61 << s("valido") << true;
        QTest::newRow("visura fra 31 giorni") << visura << giorno(31) << 31 << s("valido") << false;
        QTest::newRow("visura scaduta") << visura << giorno(-10) << -10 << s("scaduto") << false;
        // An unreadable or empty due date gives 0 days, which falls inside the notice window, so
        // the document shows as expiring. It is reported neither as valid nor as expired, and its
        // type's blocking mark stays as usual.
        QTest::newRow("scadenza illeggibile")
            << durc << s("da definire") << 0 << s("in_scadenza") << true;
        QTest::newRow("scadenza vuota") << visura << QString() << 0 << s("in_scadenza") << false;
        QTest::newRow("scadenza con orario")
            << durc << giorno(46) + s("T08:00:00") << 46 << s("valido") << true;
        // Having no window differs from having a window of zero days: with zero days, a document
        // due today would be expiring, but here it is valid. Expiry itself still applies, as the
        // next row shows with -1.
        QTest::newRow("tipo senza preavviso, oggi")
            << fuoriTabella << giorno(0) << 0 << s("valido") << false;
        QTest::newRow("tipo senza preavviso, ieri")
            << fuoriTabella << giorno(-1) << -1 << s("scaduto") << false;
    }

    void valutaScadenza()
    {
        QFETCH(TipoDocumento, tipo);
        QFETCH(QString, scadenza);
        QFETCH(int, giorni);
        QFETCH(QString, stato);
        QFETCH(bool, bloccante);

        const auto valutazione = anagrafica::valutaScadenza(tipo, scadenza, oggi());
        QCOMPARE(valutazione.giorniAllaScadenza, giorni);
        QCOMPARE(aTesto(valutazione.stato), stato);
        QCOMPARE(valutazione.bloccante, bloccante);
    }

    void riepilogaScadenze_data()
    {
        QTest::addColumn<std::vector<DocumentoValutabile>>("documenti");
        QTest::addColumn<RiepilogoScadenze>("atteso");

        // The numbers in the expected summaries stand for expired, expiring, valid and expired
        // blocking documents, in that order. With no documents, all four must be zero.
        QTest::newRow("nessun documento")
            << std::vector<DocumentoValutabile>{} << RiepilogoScadenze{};
        // Each document sits at the edge of its state: the DURC is one day late, the medical visit
        // is on the last day of its 60-day window, and the badge, with 31 days left, is one day
        // outside its 30-day window.
        QTest::newRow("un documento per stato")
            << std::vector<DocumentoValutabile>{doc(TipoDocumento::Durc, -1),
                                                doc(TipoDocumento::VisitaMedica, 60),
                                                doc(TipoDocumento::Tesserino, 31)}
            << RiepilogoScadenze{1, 1, 1, 1};
        QTest::newRow("scaduti non bloccanti")
            << std::vector<DocumentoValutabile>{doc(TipoDocumento::VisuraCamerale, -3),
                                                doc(TipoDocumento::IdoneitaTecnica, -400),
                                                doc(TipoDocumento::Altro, -1)}
            << RiepilogoScadenze{3, 0, 0, 0};
        // The fourth count is a subset of the first, so only the first three add up to the number
        // of documents: 3 + 2 + 1 = 6. The expired ones are Pos, VisuraCamerale and Assicurazione,
        // of which Pos and Assicurazione block. The unreadable date is counted with the DURC due
        // today as expiring.
        QTest::newRow("misti")
            << std::vector<
                   DocumentoValutabile>{doc(TipoDocumento::Pos, -2),
                                        doc(TipoDocumento::VisuraCamerale, -2),
                                        doc(TipoDocumento::Durc, 0),
                                        docConTesto(TipoDocumento::Inail, QStringLiteral("?")),
                                        doc(TipoDocumento::Durc, 46),
                                        doc(TipoDocumento::Assicurazione, -30)}
            << RiepilogoScadenze{3, 2, 1, 2};
    }

    void riepilogaScadenze()
    {
        QFETCH(std::vector<DocumentoValutabile>, documenti);
        QFETCH(RiepilogoScadenze, atteso);

        const auto riepilogo = anagrafica::riepilogaScadenze(documenti, oggi());
        // The fields are compared one by one, so a failure names the count that is wrong.
        QCOMPARE(riepilogo.scaduti, atteso.scaduti);
        QCOMPARE(riepilogo.inScadenza, atteso.inScadenza);
        QCOMPARE(riepilogo.validi, atteso.validi);
        QCOMPARE(riepilogo.scadutiBloccanti, atteso.scadutiBloccanti);
    }

    void ordinaPerUrgenza_data()
    {
        QTest::addColumn<std::vector<DocumentoValutabile>>("documenti");
        QTest::addColumn<QStringList>("ordine");

        const auto id = [](const char* testo) { return QString::fromLatin1(testo); };
        QTest::newRow("vuota") << std::vector<DocumentoValutabile>{} << QStringList{};
        // Expired blocking documents come before all others, even older ones: the DURC that is 2
        // days late precedes the visura that is 10 days late, because an expired visura doesn't
        // block.
        QTest::newRow("durc scaduto, visura scaduta, durc futuro")
            << std::vector<DocumentoValutabile>{doc(TipoDocumento::Durc, 5, id("durc+5")),
                                                doc(TipoDocumento::VisuraCamerale, -10,
                                                    id("visura-10")),
                                                doc(TipoDocumento::Durc, -2, id("durc-2"))}
            << QStringList{id("durc-2"), id("visura-10"), id("durc+5")};
        QTest::newRow("bloccanti scaduti tra loro per data")
            << std::vector<DocumentoValutabile>{doc(TipoDocumento::Pos, -2, id("pos-2")),
                                                doc(TipoDocumento::Tesserino, -40, id("tess-40")),
                                                doc(TipoDocumento::Altro, -90, id("altro-90"))}
            << QStringList{id("tess-40"), id("pos-2"), id("altro-90")};
        // Blocking only matters once a document has expired. Among those still running the date
        // alone decides, so the non-blocking one due in 3 days goes ahead of the DURC due in 100.
        QTest::newRow("non scaduti per data, bloccanti o no")
            << std::vector<DocumentoValutabile>{doc(TipoDocumento::Durc, 100, id("durc+100")),
                                                doc(TipoDocumento::Altro, 3, id("altro+3")),
                                                doc(TipoDocumento::Durc, 0, id("durc+0"))}
            << QStringList{id("durc+0"), id("altro+3"), id("durc+100")};
        // The sort has to be stable: b, a and e are all blocking and 2 days late, and c and d are
        // both due in 7 days, so each group keeps its input order. The ids are deliberately out of
        // alphabetical order, which would expose a tie broken by id.
        QTest::newRow("pari chiavi mantengono l'ordine")
            << std::vector<DocumentoValutabile>{doc(TipoDocumento::Inail, -2, id("b")),
                                                doc(TipoDocumento::Durc, -2, id("a")),
                                                doc(TipoDocumento::VisuraCamerale, 7, id("c")),
                                                doc(TipoDocumento::Altro, 7, id("d")),
                                                doc(TipoDocumento::Assicurazione, -2, id("e"))}
            << QStringList{id("b"), id("a"), id("e"), id("c"), id("d")};
        // Its day count of 0 would place the unreadable date before the DURC due tomorrow, yet it
        // is expected after it. The order among documents that haven't expired therefore can't be
        // taken from the day count alone.
        QTest::newRow("data illeggibile non e' scaduta")
            << std::vector<DocumentoValutabile>{doc(TipoDocumento::Durc, 1, id("durc+1")),
                                                DocumentoValutabile{id("nd"), TipoDocumento::Durc,
                                                                    id("n/d")},
                                                doc(TipoDocumento::Durc, -1, id("durc-1"))}
            << QStringList{id("durc-1"), id("durc+1"), id("nd")};
    }

    // Every row runs twice: over the bare documents and over full records of the personnel
    // list, which must come back as the caller's own records.
    void ordinaPerUrgenza()
    {
        QFETCH(std::vector<DocumentoValutabile>, documenti);
        QFETCH(QStringList, ordine);

        QStringList ids;
        for (const auto& documento : anagrafica::ordinaPerUrgenza(documenti, oggi()))
            ids.append(documento.id);
        QCOMPARE(ids, ordine);

        QList<Documento> completi;
        for (const auto& documento : documenti) {
            Documento completo;
            completo.id = documento.id;
            completo.tipo = documento.tipo;
            completo.data_scadenza = documento.data_scadenza;
            // The number takes no part in the ordering, but it is derived from the id. Finding the
            // right numbers in the result shows that whole records travelled through the sort, not
            // just the fields it reads.
            completo.numero = QStringLiteral("N-") + documento.id;
            completi.append(completo);
        }
        QStringList numeri;
        for (const Documento& documento : anagrafica::ordinaPerUrgenza(completi, oggi()))
            numeri.append(documento.numero.value_or(QString()));
        QStringList numeriAttesi;
        for (const auto& id : ordine)
            numeriAttesi.append(QStringLiteral("N-") + id);
        QCOMPARE(numeri, numeriAttesi);
    }

    void checklistVoci_data()
    {
        QTest::addColumn<bool>("subappaltatore");
        QTest::addColumn<QStringList>("tipi");
        QTest::addColumn<QStringList>("etichette");
        QTest::addColumn<QList<bool>>("bloccanti");

        QTest::newRow("dipendente")
            << false
            << QStringList{QStringLiteral("tesserino"), QStringLiteral("visita_medica"),
                           QStringLiteral("attestato_sicurezza"), QStringLiteral("formazione_base")}
            << QStringList{QStringLiteral("Tesserino di riconoscimento"),
                           QStringLiteral("Visita medica di idoneità"),
                           QStringLiteral("Attestato di sicurezza"),
                           QStringLiteral("Formazione generale sicurezza")}
            << QList<bool>{true, true, true, true};
        QTest::newRow("subappaltatore")
            << true
            << QStringList{QStringLiteral("durc"),
                           QStringLiteral("inail"),
                           QStringLiteral("visura_camerale"),
                           QStringLiteral("pos"),
                           QStringLiteral("idoneita_tecnica"),
                           QStringLiteral("assicurazione")}
            << QStringList{QStringLiteral("DURC"),
                           QStringLiteral("Posizione INAIL"),
                           QStringLiteral("Visura camerale"),
                           QStringLiteral("Piano Operativo di Sicurezza"),
                           QStringLiteral("Idoneità tecnico-professionale"),
                           QStringLiteral("Polizza assicurativa")}
            << QList<bool>{true, true, false, true, false, true};
    }

    // The entries of an empty checklist: the mandatory types in their order, with labels and
    // blocking marks.
    void checklistVoci()
    {
        QFETCH(bool, subappaltatore);
        QFETCH(QStringList, tipi);
        QFETCH(QStringList, etichette);
        QFETCH(QList<bool>, bloccanti);

        // The mandatory lists differ in length, 4 types for an employee and 6 for a subcontractor,
        // so both are seen through a span, which gives the two branches one common type. With no
        // documents passed in, what comes back reflects only the list itself.
        const auto checklist = anagrafica::checklistDocumenti(
            std::vector<DocumentoValutabile>{},
            subappaltatore ? DOCUMENTI_OBBLIGATORI_SUBAPPALTATORE
                           : std::span<const TipoDocumento>(DOCUMENTI_OBBLIGATORI_DIPENDENTE),
            oggi());
        QStringList tipiVisti;
        QStringList etichetteViste;
        QList<bool> bloccantiVisti;
        for (const auto& voce : checklist) {
            tipiVisti.append(aTesto(voce.tipo));
            etichetteViste.append(voce.etichetta);
            bloccantiVisti.append(voce.bloccanteSeScaduto);
            // These checks run only for entries that exist, so an empty checklist would pass
            // through the loop unnoticed. The list comparisons after it catch that case.
            QVERIFY(!voce.presente);
            QCOMPARE(voce.stato, StatoChecklist::Mancante);
        }
        QCOMPARE(tipiVisti, tipi);
        QCOMPARE(etichetteViste, etichette);
        QCOMPARE(bloccantiVisti, bloccanti);
    }

    void checklistDocumenti_data()
    {
        QTest::addColumn<std::vector<DocumentoValutabile>>("documenti");
        QTest::addColumn<bool>("subappaltatore");
        QTest::addColumn<QStringList>("stati");
        QTest::addColumn<bool>("inRegola");

        using T = TipoDocumento;
        // Expected states are listed by position in the mandatory list, not in the order of the
        // documents. For an employee the positions are badge, medical visit, safety certificate
        // and basic training; for a subcontractor DURC, INAIL, visura, POS, technical suitability
        // and insurance.
        const auto s = [](std::initializer_list<const char*> testi) {
            QStringList lista;
            for (const char* testo : testi)
                lista.append(QString::fromLatin1(testo));
            return lista;
        };

        QTest::newRow("dipendente con un documento valido per tipo")
            << std::vector<DocumentoValutabile>{doc(T::FormazioneBase, 400), doc(T::Tesserino, 400),
                                                doc(T::AttestatoSicurezza, 400),
                                                doc(T::VisitaMedica, 400)}
            << false << s({"valido", "valido", "valido", "valido"}) << true;
        QTest::newRow("dipendente con visita in scadenza")
            << std::vector<DocumentoValutabile>{doc(T::Tesserino, 400), doc(T::VisitaMedica, 60),
                                                doc(T::AttestatoSicurezza, 400),
                                                doc(T::FormazioneBase, 400)}
            << false << s({"valido", "in_scadenza", "valido", "valido"}) << true;
        // With several documents of one type the worst state wins, so a valid visit doesn't make
        // up for an expired one. This row and the next swap the two documents to show that input
        // order has no influence. The result is that an old expired document has to leave the list
        // before the entry can turn valid.
        QTest::newRow("visita scaduta e visita valida")
            << std::vector<DocumentoValutabile>{doc(T::Tesserino, 400), doc(T::VisitaMedica, -1),
                                                doc(T::VisitaMedica, 300),
                                                doc(T::AttestatoSicurezza, 400),
                                                doc(T::FormazioneBase, 400)}
            << false << s({"valido", "scaduto", "valido", "valido"}) << false;
        QTest::newRow("visita valida e poi scaduta")
            << std::vector<DocumentoValutabile>{doc(T::Tesserino, 400), doc(T::VisitaMedica, 300),
                                                doc(T::VisitaMedica, -1),
                                                doc(T::AttestatoSicurezza, 400),
                                                doc(T::FormazioneBase, 400)}
            << false << s({"valido", "scaduto", "valido", "valido"}) << false;
        // The same rule one step down: expiring outranks valid, and in the rows that follow
        // expired outranks expiring, each pair in both orders. The other three types have no
        // document, so the verdict is false in all four rows whatever the badge's state.
        QTest::newRow("valido poi in scadenza")
            << std::vector<DocumentoValutabile>{doc(T::Tesserino, 400), doc(T::Tesserino, 10)}
            << false << s({"in_scadenza", "mancante", "mancante", "mancante"}) << false;
        QTest::newRow("in scadenza poi valido")
            << std::vector<DocumentoValutabile>{doc(T::Tesserino, 10), doc(T::Tesserino, 400)}
            << false << s({"in_scadenza", "mancante", "mancante", "mancante"}) << false;
        QTest::newRow("scaduto poi in scadenza")
            << std::vector<DocumentoValutabile>{doc(T::Tesserino, -5), doc(T::Tesserino, 10)}
            << false << s({"scaduto", "mancante", "mancante", "mancante"}) << false;
        QTest::newRow("in scadenza poi scaduto")
            << std::vector<DocumentoValutabile>{doc(T::Tesserino, 10), doc(T::Tesserino, -5)}
            << false << s({"scaduto", "mancante", "mancante", "mancante"}) << false;
        QTest::newRow("dipendente senza tesserino")
            << std::vector<DocumentoValutabile>{doc(T::VisitaMedica, 400),
                                                doc(T::AttestatoSicurezza, 400),
                                                doc(T::FormazioneBase, 400)}
            << false << s({"mancante", "valido", "valido", "valido"}) << false;
        // A type outside the mandatory list is ignored altogether: a valid Altro doesn't fill the
        // gap left by the badge. The next row shows the other side, where an expired Altro doesn't
        // spoil a complete checklist.
        QTest::newRow("altro non sostituisce il tesserino")
            << std::vector<DocumentoValutabile>{doc(T::Altro, 400), doc(T::VisitaMedica, 400),
                                                doc(T::AttestatoSicurezza, 400),
                                                doc(T::FormazioneBase, 400), doc(T::Altro, -3)}
            << false << s({"mancante", "valido", "valido", "valido"}) << false;
        QTest::newRow("altro scaduto non guasta")
            << std::vector<DocumentoValutabile>{doc(T::Tesserino, 400), doc(T::VisitaMedica, 400),
                                                doc(T::AttestatoSicurezza, 400),
                                                doc(T::FormazioneBase, 400), doc(T::Altro, -3)}
            << false << s({"valido", "valido", "valido", "valido"}) << true;
        QTest::newRow("dipendente con documenti da impresa")
            << std::vector<DocumentoValutabile>{doc(T::Durc, 400), doc(T::Inail, 400),
                                                doc(T::Pos, 400)}
            << false << s({"mancante", "mancante", "mancante", "mancante"}) << false;
        QTest::newRow("dipendente senza documenti")
            << std::vector<DocumentoValutabile>{} << false
            << s({"mancante", "mancante", "mancante", "mancante"}) << false;
        // The unreadable date counts as expiring, and expiring is good enough, so the paperwork is
        // still in order although nobody can tell when the badge runs out.
        QTest::newRow("scadenza illeggibile vale in scadenza")
            << std::vector<DocumentoValutabile>{docConTesto(T::Tesserino, QStringLiteral("?")),
                                                doc(T::VisitaMedica, 400),
                                                doc(T::AttestatoSicurezza, 400),
                                                doc(T::FormazioneBase, 400)}
            << false << s({"in_scadenza", "valido", "valido", "valido"}) << true;
        QTest::newRow("subappaltatore completo")
            << std::vector<DocumentoValutabile>{doc(T::Assicurazione, 400),
                                                doc(T::IdoneitaTecnica, 400),
                                                doc(T::Pos, 400),
                                                doc(T::VisuraCamerale, 400),
                                                doc(T::Inail, 400),
                                                doc(T::Durc, 400)}
            << true << s({"valido", "valido", "valido", "valido", "valido", "valido"}) << true;
        // The visura doesn't block when it expires, yet the verdict is false. The verdict follows
        // the state of every mandatory entry and takes no account of the blocking mark.
        QTest::newRow("subappaltatore con visura scaduta")
            << std::vector<DocumentoValutabile>{doc(T::Durc, 400),
                                                doc(T::Inail, 400),
                                                doc(T::VisuraCamerale, -1),
                                                doc(T::Pos, 400),
                                                doc(T::IdoneitaTecnica, 400),
                                                doc(T::Assicurazione, 400)}
            << true << s({"valido", "valido", "scaduto", "valido", "valido", "valido"}) << false;
        QTest::newRow("subappaltatore senza polizza")
            << std::vector<DocumentoValutabile>{doc(T::Durc, 45),
                                                doc(T::Inail, 400),
                                                doc(T::VisuraCamerale, 400),
                                                doc(T::Pos, 400),
                                                doc(T::IdoneitaTecnica, 400),
                                                doc(T::Altro, 400)}
            << true << s({"in_scadenza", "valido", "valido", "valido", "valido", "mancante"})
            << false;
        QTest::newRow("subappaltatore con documenti da dipendente")
            << std::vector<DocumentoValutabile>{doc(T::Tesserino, 400), doc(T::VisitaMedica, 400)}
            << true << s({"mancante", "mancante", "mancante", "mancante", "mancante", "mancante"})
            << false;
    }

    void checklistDocumenti()
    {
        QFETCH(std::vector<DocumentoValutabile>, documenti);
        QFETCH(bool, subappaltatore);
        QFETCH(QStringList, stati);
        QFETCH(bool, inRegola);

        const std::span<const TipoDocumento> obbligatori =
            subappaltatore ? std::span<const TipoDocumento>(DOCUMENTI_OBBLIGATORI_SUBAPPALTATORE)
                           : std::span<const TipoDocumento>(DOCUMENTI_OBBLIGATORI_DIPENDENTE);
        const auto checklist = anagrafica::checklistDocumenti(documenti, obbligatori, oggi());
        // The leading :: is needed because the fetched variable stati hides the helper function of
        // the same name.
        QCOMPARE(::stati(checklist), stati);
        // Callers may rely on either field, so the presence mark and the state must agree on every
        // entry.
        for (const auto& voce : checklist)
            QCOMPARE(voce.presente, voce.stato != StatoChecklist::Mancante);
        QCOMPARE(anagrafica::documentazioneOperativaInRegola(checklist), inRegola);
    }

    void documentazioneOperativaInRegola_data()
    {
        QTest::addColumn<QStringList>("stati");
        QTest::addColumn<bool>("inRegola");

        const auto s = [](const char* testo) { return QString::fromLatin1(testo); };
        // An empty checklist is in order because nothing in it is missing or expired. This is not
        // the case of a person without documents: there checklistDocumenti still returns one
        // missing entry for each mandatory type, and the verdict is false.
        QTest::newRow("nessuna voce") << QStringList{} << true;
        QTest::newRow("tutto valido") << QStringList{s("valido"), s("valido")} << true;
        QTest::newRow("in scadenza e' in regola")
            << QStringList{s("in_scadenza"), s("valido")} << true;
        QTest::newRow("uno scaduto") << QStringList{s("valido"), s("scaduto")} << false;
        QTest::newRow("uno mancante") << QStringList{s("mancante"), s("in_scadenza")} << false;
    }

    void documentazioneOperativaInRegola()
    {
        QFETCH(QStringList, stati);
        QFETCH(bool, inRegola);

        // The entries are built directly from the states, so a failure here points at the verdict
        // and not at the way checklists are put together.
        std::vector<VoceChecklistDocumento> checklist;
        for (const auto& stato : stati)
            checklist.push_back(voceCon(stato));
        QCOMPARE(anagrafica::documentazioneOperativaInRegola(checklist), inRegola);
    }
};

// The test class is defined in a source file and uses Q_OBJECT, so its moc output has to be
// included after the class. Without that include the class's meta-object code would be missing at
// link time.
ORVEK_TEST(TestScadenze)

#include "tst_scadenze.moc"

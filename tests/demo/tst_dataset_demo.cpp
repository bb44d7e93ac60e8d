/*
 * Checks the demo dataset as a new store presents it on its fixed first day, 20 March 2026. The
 * early tests read the raw lists through store() and hold ids, fields, references and date texts
 * to tables of expected values. The later ones send named requests through chiedi(), turn the JSON
 * replies into domain types with the helpers below, and run the domain rules on them, so dataset,
 * replies and rules must agree on the same figures. Time comes from the replaceable clock in
 * orologio, which is shared by the whole process, so a test that sets it affects whatever reads
 * the time afterwards.
 */
#include "banco_demo.h"
#include "modules/anagrafica/domain/scadenze.h"
#include "modules/cantieri/domain/cantiere.h"
#include "modules/cantieri/domain/lavorazioni.h"
#include "modules/preventivi/domain/numerazione.h"
#include "shared/records/records.h"
#include "support/registro_test.h"

#include <QRegularExpression>
#include <QTest>

using namespace orvek;
using namespace orvek::test;
using namespace Qt::StringLiterals;

namespace {

// Keeps the order of the input array and one entry per document. A null or absent field becomes an
// empty string, because QJsonValue::toString() gives that for a value that is not a string.
std::vector<anagrafica::DocumentoValutabile> valutabili(const QJsonArray& documenti)
{
    std::vector<anagrafica::DocumentoValutabile> v;
    for (const auto& d : documenti) {
        const QJsonObject o = d.toObject();
        v.push_back({o.value(u"id").toString(),
                     daTestoOPredefinito<TipoDocumento>(o.value(u"tipo").toString()),
                     o.value(u"data_scadenza").toString()});
    }
    return v;
}

// Returns the first row whose id matches, or an empty object when there is none. Callers don't
// test for that case: reading an empty object yields empty strings and zeros, which then fail
// against the expected figures.
QJsonObject perId(const QJsonArray& righe, const QString& id)
{
    for (const auto& r : righe) {
        if (r.toObject().value(u"id").toString() == id)
            return r.toObject();
    }
    return {};
}

// Finds a list by its textual name, so that test tables can name lists as data. The result is a
// reference into the store, not a copy, so the BancoDemo that owns the store must stay in scope
// while the list is used.
const QList<QJsonObject>& elenco(const demo::StoreDemo& store, const QString& nome)
{
    // Each entry pairs a name with a pointer to a member of StoreDemo, and store.*lista applies
    // that pointer to the given store.
    for (const auto& [n, lista] : demo::ELENCHI_STORE) {
        if (QLatin1String(n) == nome)
            return store.*lista;
    }
    // Reached only by a name that ELENCHI_STORE lacks, such as a mistyped table row. qFatal ends
    // the program, so no value has to be returned here.
    qFatal("elenco sconosciuto");
}

} // namespace

// Qt Test runs the private slots as tests and calls a slot named with the suffix _data first, to
// fill the table for its partner. The names and types given to addColumn must match those in
// QFETCH, and the values of a row must follow the column order with exactly the column's type.
// Q_OBJECT inside a .cpp file is also why the .moc file is included at the end.
class TestDatasetDemo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void conteggiEIdentificativi_data()
    {
        QTest::addColumn<QString>("elenco");
        QTest::addColumn<int>("quanti");
        QTest::addColumn<QString>("prefisso");
        QTest::newRow("clienti") << u"clienti"_s << 4 << u"cli"_s;
        QTest::newRow("dipendenti") << u"dipendenti"_s << 6 << u"dip"_s;
        QTest::newRow("subappaltatori") << u"subappaltatori"_s << 3 << u"sub"_s;
        QTest::newRow("documenti") << u"documenti"_s << 16 << u"doc"_s;
        QTest::newRow("cantieri") << u"cantieri"_s << 4 << u"can"_s;
        QTest::newRow("squadra") << u"cantiereSquadra"_s << 3 << u"sq"_s;
        QTest::newRow("lavorazioni") << u"lavorazioni"_s << 22 << u"lav"_s;
        QTest::newRow("giornale") << u"giornale"_s << 5 << u"gio"_s;
        QTest::newRow("listino") << u"listino"_s << 28 << u"lis"_s;
        QTest::newRow("preventivi") << u"preventivi"_s << 4 << u"pre"_s;
        QTest::newRow("voci") << u"preventivoVoci"_s << 13 << u"pv"_s;
        QTest::newRow("contratti") << u"contratti"_s << 1 << u"con"_s;
        // With a count of 0 the expected id list stays empty, so this row demands an empty list
        // and its prefix is never used.
        QTest::newRow("allegati") << u"allegati"_s << 0 << u"all"_s;
        QTest::newRow("impresa") << u"impresa"_s << 1 << u"imp"_s;
    }
    void conteggiEIdentificativi()
    {
        QFETCH(QString, elenco);
        QFETCH(int, quanti);
        QFETCH(QString, prefisso);
        BancoDemo banco;
        // The leading :: is needed because QFETCH has just declared a local string called elenco,
        // which hides the helper function of the same name.
        const auto& lista = ::elenco(banco.store(), elenco);
        QStringList attesi;
        // Builds the ids from 1 without gaps: 4 and "cli" give cli-1, cli-2, cli-3, cli-4.
        // Comparing whole lists checks count, numbering and order at once, and other tests rely on
        // that order when they read record n at index n-1.
        for (int n = 1; n <= quanti; ++n)
            attesi << u"%1-%2"_s.arg(prefisso).arg(n);
        QStringList ids;
        for (const auto& r : lista)
            ids << r.value(u"id").toString();
        QCOMPARE(ids, attesi);
        // The dataset's ids are fixed and must not use up the store's counter, which still stands
        // at 1 after loading.
        QCOMPARE(banco.store().contatoreId, 1);
    }

    // Every record carries every field of its type, nulls included, and the four audit columns
    // the database sets, and nothing else.
    void campiDeiRecord_data()
    {
        QTest::addColumn<QString>("elenco");
        QTest::addColumn<QStringList>("campi");
        // The expected names come from serialising a default-constructed struct, so a field added
        // to the type is at once demanded of the demo records too.
        QTest::newRow("clienti") << u"clienti"_s << aJson(Cliente{}).keys();
        QTest::newRow("dipendenti") << u"dipendenti"_s << aJson(Dipendente{}).keys();
        QTest::newRow("subappaltatori") << u"subappaltatori"_s << aJson(Subappaltatore{}).keys();
        QTest::newRow("documenti") << u"documenti"_s << aJson(Documento{}).keys();
        QTest::newRow("cantieri") << u"cantieri"_s << aJson(Cantiere{}).keys();
        QTest::newRow("squadra") << u"cantiereSquadra"_s << aJson(CantiereSquadra{}).keys();
        QTest::newRow("lavorazioni") << u"lavorazioni"_s << aJson(Lavorazione{}).keys();
        QTest::newRow("giornale") << u"giornale"_s << aJson(VoceGiornale{}).keys();
        QTest::newRow("listino") << u"listino"_s << aJson(ListinoVoce{}).keys();
        QTest::newRow("preventivi") << u"preventivi"_s << aJson(Preventivo{}).keys();
        QTest::newRow("voci") << u"preventivoVoci"_s << aJson(PreventivoVoce{}).keys();
        QTest::newRow("contratti") << u"contratti"_s << aJson(Contratto{}).keys();
    }
    void campiDeiRecord()
    {
        QFETCH(QString, elenco);
        QFETCH(QStringList, campi);
        // The four audit columns are appended here because the structs' own JSON lacks them. The
        // sort is then required: QJsonObject::keys() returns keys in sorted order, and the list
        // comparison below is sensitive to order.
        campi << u"creato_da"_s << u"creato_il"_s << u"modificato_da"_s << u"modificato_il"_s;
        campi.sort();
        BancoDemo banco;
        for (const auto& r : ::elenco(banco.store(), elenco))
            QCOMPARE(r.keys(), campi);
    }

    // Every reference names a record of the dataset; a null one is allowed only where the
    // field may be empty.
    void riferimenti_data()
    {
        QTest::addColumn<QString>("elenco");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("bersaglio");
        // True marks a reference that may be null, as in a document that belongs to a
        // subcontractor and so has no employee.
        QTest::addColumn<bool>("puoEssereNullo");
        QTest::newRow("documento→dipendente")
            << u"documenti"_s << u"dipendente_id"_s << u"dipendenti"_s << true;
        QTest::newRow("documento→sub")
            << u"documenti"_s << u"subappaltatore_id"_s << u"subappaltatori"_s << true;
        QTest::newRow("cantiere→cliente")
            << u"cantieri"_s << u"cliente_id"_s << u"clienti"_s << false;
        QTest::newRow("cantiere→responsabile")
            << u"cantieri"_s << u"responsabile_id"_s << u"dipendenti"_s << false;
        QTest::newRow("squadra→cantiere")
            << u"cantiereSquadra"_s << u"cantiere_id"_s << u"cantieri"_s << false;
        QTest::newRow("squadra→dipendente")
            << u"cantiereSquadra"_s << u"dipendente_id"_s << u"dipendenti"_s << false;
        QTest::newRow("lavorazione→cantiere")
            << u"lavorazioni"_s << u"cantiere_id"_s << u"cantieri"_s << false;
        QTest::newRow("lavorazione→responsabile")
            << u"lavorazioni"_s << u"responsabile_id"_s << u"dipendenti"_s << true;
        QTest::newRow("lavorazione→sub")
            << u"lavorazioni"_s << u"subappaltatore_id"_s << u"subappaltatori"_s << true;
        QTest::newRow("giornale→cantiere")
            << u"giornale"_s << u"cantiere_id"_s << u"cantieri"_s << false;
        QTest::newRow("preventivo→cliente")
            << u"preventivi"_s << u"cliente_id"_s << u"clienti"_s << false;
        QTest::newRow("preventivo→cantiere")
            << u"preventivi"_s << u"cantiere_id"_s << u"cantieri"_s << true;
        QTest::newRow("voce→preventivo")
            << u"preventivoVoci"_s << u"preventivo_id"_s << u"preventivi"_s << false;
        QTest::newRow("voce→listino")
            << u"preventivoVoci"_s << u"listino_voce_id"_s << u"listino"_s << false;
        QTest::newRow("contratto→preventivo")
            << u"contratti"_s << u"preventivo_id"_s << u"preventivi"_s << false;
        QTest::newRow("contratto→cliente")
            << u"contratti"_s << u"cliente_id"_s << u"clienti"_s << false;
        QTest::newRow("contratto→cantiere")
            << u"contratti"_s << u"cantiere_id"_s << u"cantieri"_s << false;
    }
    void riferimenti()
    {
        QFETCH(QString, elenco);
        QFETCH(QString, campo);
        QFETCH(QString, bersaglio);
        QFETCH(bool, puoEssereNullo);
        BancoDemo banco;
        // Ids of the target list are gathered first, so that each reference is looked up among
        // records that really exist in the same store.
        QStringList esistenti;
        for (const auto& r : ::elenco(banco.store(), bersaglio))
            esistenti << r.value(u"id").toString();
        for (const auto& r : ::elenco(banco.store(), elenco)) {
            const QJsonValue rif = r.value(campo);
            // Only an explicit null takes this branch. A missing field is undefined rather than
            // null, so it falls through, reads as an empty string and fails the lookup even where
            // null is allowed. The failure message is the id of the record here, and the
            // unresolved reference below.
            if (rif.isNull()) {
                QVERIFY2(puoEssereNullo, qPrintable(r.value(u"id").toString()));
                continue;
            }
            QVERIFY2(esistenti.contains(rif.toString()), qPrintable(rif.toString()));
        }
    }

    void formeDeiDati()
    {
        BancoDemo banco;
        const auto& s = banco.store();
        const QRegularExpression undiciCifre(u"^[0-9]{11}$"_s);
        // Checks the shape of the text only, not whether the day exists. The fixed year-month-day
        // layout matters because dates in this form sort chronologically when compared as plain
        // strings, which cruscottoDelPrimoGiorno relies on.
        const QRegularExpression data(u"^[0-9]{4}-[0-9]{2}-[0-9]{2}$"_s);
        for (const auto& c : s.clienti) {
            const QJsonValue piva = c.value(u"partita_iva");
            QVERIFY(piva.isNull() || undiciCifre.match(piva.toString()).hasMatch());
            QCOMPARE(c.value(u"provincia").toString().size(), 2);
            QCOMPARE(c.value(u"attivo"), QJsonValue(true));
        }
        // Index 1 is cli-2, the client without a VAT number. Comparing with an explicit Null also
        // rejects an absent key, which would be Undefined and not equal to Null.
        QCOMPARE(s.clienti[1].value(u"partita_iva"), QJsonValue(QJsonValue::Null));
        QCOMPARE(s.clienti[3].value(u"referente"), QJsonValue(QJsonValue::Null));
        QVERIFY(s.clienti[0].value(u"referente").toString().startsWith(u"Arch. "));
        QVERIFY(s.clienti[1].value(u"referente").toString().startsWith(u"Geom. "));
        QVERIFY(s.clienti[2].value(u"referente").toString().startsWith(u"Ing. "));
        for (const auto& d : s.dipendenti)
            QCOMPARE(d.value(u"codice_fiscale").toString().size(), 16);
        for (const auto& sub : s.subappaltatori)
            QVERIFY(undiciCifre.match(sub.value(u"partita_iva").toString()).hasMatch());
        // Comparing the two isNull() results with != acts as an exclusive or: a document with both
        // holders null fails, and so does one with both set.
        for (const auto& d : s.documenti) {
            // Exactly one holder.
            QVERIFY(d.value(u"dipendente_id").isNull() != d.value(u"subappaltatore_id").isNull());
            QVERIFY(d.value(u"file_id").isNull());
            QVERIFY(data.match(d.value(u"data_scadenza").toString()).hasMatch());
        }
        // The works director of can-4 is the architect of can-1.
        QCOMPARE(s.cantieri[3].value(u"direttore_lavori"),
                 s.cantieri[0].value(u"direttore_lavori"));
        // Together with the comparison above, this ties can-4 to the contact of cli-1 as well, so
        // renaming that contact means changing three texts in the dataset.
        QCOMPARE(s.cantieri[0].value(u"direttore_lavori"), s.clienti[0].value(u"referente"));
        QCOMPARE(s.cantieri[1].value(u"direttore_lavori"), s.clienti[1].value(u"referente"));
        QCOMPARE(s.cantieri[2].value(u"direttore_lavori"), s.clienti[2].value(u"referente"));
    }

    // Relative dates are calendar days from the fixed today; hiring dates are fixed texts.
    void dateRelative_data()
    {
        QTest::addColumn<QString>("elenco");
        QTest::addColumn<int>("riga");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("atteso");
        // The riga column is a zero-based index, so doc-1 is row 0. Going back 18 days from 20
        // March 2026 gives 2 March.
        QTest::newRow("doc-1 scade -18")
            << u"documenti"_s << 0 << u"data_scadenza"_s << u"2026-03-02"_s;
        // Eleven days lead to 31 March and the other 19 to 19 April. The span crosses the European
        // change to summer time, which must not shift the day.
        QTest::newRow("doc-2 +30 oltre l'ora legale")
            << u"documenti"_s << 1 << u"data_scadenza"_s << u"2026-04-19"_s;
        // A long span with a leap day in it: 5 May 2021 to 5 May 2026 is 1826 days, 29 February
        // 2024 included, and taking off the 46 days after 20 March leaves 1780.
        QTest::newRow("doc-7 emesso -1780")
            << u"documenti"_s << 6 << u"data_emissione"_s << u"2021-05-05"_s;
        QTest::newRow("can-4 fine effettiva -108")
            << u"cantieri"_s << 3 << u"data_fine_effettiva"_s << u"2025-12-02"_s;
        QTest::newRow("lav-18 fine +120")
            << u"lavorazioni"_s << 17 << u"data_fine_prevista"_s << u"2026-07-18"_s;
        QTest::newRow("gio-1 ieri") << u"giornale"_s << 0 << u"data"_s << u"2026-03-19"_s;
        QTest::newRow("pre-3 valido +27")
            << u"preventivi"_s << 2 << u"data_validita"_s << u"2026-04-16"_s;
        QTest::newRow("con-1 fine +50") << u"contratti"_s << 0 << u"data_fine"_s << u"2026-05-09"_s;
        // Unlike the rows above, the hiring dates would stay the same if the fixed today were
        // moved.
        QTest::newRow("dip-1 assunto")
            << u"dipendenti"_s << 0 << u"data_assunzione"_s << u"2015-03-02"_s;
        QTest::newRow("dip-5 assunto")
            << u"dipendenti"_s << 4 << u"data_assunzione"_s << u"2023-02-20"_s;
    }
    void dateRelative()
    {
        QFETCH(QString, elenco);
        QFETCH(int, riga);
        QFETCH(QString, campo);
        QFETCH(QString, atteso);
        BancoDemo banco;
        QCOMPARE(::elenco(banco.store(), elenco).at(riga).value(campo).toString(), atteso);
    }

    void fraGiorni_data()
    {
        QTest::addColumn<QDateTime>("adesso");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("oggi") << QDateTime(QDate(2026, 3, 20), QTime(0, 0)) << 0 << u"2026-03-20"_s;
        // Where clocks go forward on 29 March 2026, as in most of Europe, that day has 23 hours.
        // Adding 24 hours to 23:30 on the 28th would land at 00:30 on the 30th, a day too far, so
        // the expected result holds only for calendar-day arithmetic.
        QTest::newRow("notte del cambio d'ora")
            << QDateTime(QDate(2026, 3, 28), QTime(23, 30)) << 1 << u"2026-03-29"_s;
        QTest::newRow("oltre il cambio d'ora")
            << QDateTime(QDate(2026, 3, 28), QTime(23, 30)) << 2 << u"2026-03-30"_s;
        QTest::newRow("indietro al cambio d'autunno")
            << QDateTime(QDate(2026, 10, 26), QTime(0, 30)) << -1 << u"2026-10-25"_s;
        QTest::newRow("anno bisestile")
            << QDateTime(QDate(2028, 2, 28), QTime(12, 0)) << 1 << u"2028-02-29"_s;
        QTest::newRow("anno precedente")
            << QDateTime(QDate(2026, 1, 5), QTime(8, 0)) << -5 << u"2025-12-31"_s;
    }
    void fraGiorni()
    {
        QFETCH(QDateTime, adesso);
        QFETCH(int, n);
        QFETCH(QString, atteso);
        // The lambda captures adesso by value, so the clock holds its own copy of the time.
        orologio::imposta([adesso] { return adesso; });
        const QString giorno = demo::fraGiorni(n);
        // The clock is reset before the comparison on purpose. A failing QCOMPARE returns from the
        // slot at once, and a reset placed after it would be skipped, leaving this row's time in
        // force for later tests.
        orologio::imposta({});
        QCOMPARE(giorno, atteso);
    }

    // Under the screens' expiry rules, the first day shows every warning state.
    void scadenzeDelPrimoGiorno()
    {
        BancoDemo banco;
        const QString oggi = giornoDemo(0);
        const auto documenti =
            valutabili(banco.chiedi(u"DatiDashboard"_s).value(u"scadenze").toArray());
        const auto riepilogo = anagrafica::riepilogaScadenze(documenti, oggi);
        // Expired, expiring and valid documents add up to the dataset's 16 (2 + 4 + 10). The
        // blocking ones are counted among the expired, and here both expired documents block.
        QCOMPARE(riepilogo.scaduti, 2);
        QCOMPARE(riepilogo.scadutiBloccanti, 2);
        QCOMPARE(riepilogo.inScadenza, 4);
        QCOMPARE(riepilogo.validi, 10);

        QStringList daGestire;
        // The filter keeps the order set by ordinaPerUrgenza, so the list checks the ranking as
        // well as the selection. It must hold six ids, the 2 expired plus the 4 expiring counted
        // above.
        for (const auto& d : anagrafica::ordinaPerUrgenza(documenti, oggi)) {
            if (anagrafica::valutaScadenza(d.tipo, d.data_scadenza, oggi).stato !=
                StatoValidita::Valido)
                daGestire << d.id;
        }
        // Most urgent comes first: doc-1 expired 18 days ago, doc-10 has 12 days left and doc-2
        // has 30. The extra parentheses keep the preprocessor from splitting the braced list at
        // its commas into separate macro arguments.
        QCOMPARE(daGestire, (QStringList{u"doc-5"_s, u"doc-1"_s, u"doc-10"_s, u"doc-2"_s,
                                         u"doc-4"_s, u"doc-7"_s}));
    }

    // Only the foreman has every mandatory document in order; dip-2 and sub-1 have an expired
    // one besides a missing one.
    void conformitaDelPrimoGiorno()
    {
        BancoDemo banco;
        const QString oggi = giornoDemo(0);
        const QJsonObject personale = banco.chiedi(u"ElencoPersonale"_s);
        // Shared by employees and subcontractors, which differ only in their array and their list
        // of mandatory types. It returns the ids with everything in order and the ids with
        // something expired; a person who merely lacks a document appears in neither.
        const auto valuta = [&](const QJsonArray& persone,
                                std::span<const TipoDocumento> obbligatori) {
            QStringList inRegola;
            QStringList conScaduti;
            for (const auto& p : persone) {
                const QJsonObject o = p.toObject();
                const auto lista = anagrafica::checklistDocumenti(
                    valutabili(o.value(u"documenti").toArray()), obbligatori, oggi);
                if (anagrafica::documentazioneOperativaInRegola(lista))
                    inRegola << o.value(u"id").toString();
                // An id is added once per expired entry, not once per person. The single dip-2 and
                // sub-1 expected below therefore also mean that each has exactly one expired
                // mandatory document.
                for (const auto& voce : lista) {
                    if (voce.stato == anagrafica::StatoChecklist::Scaduto)
                        conScaduti << o.value(u"id").toString();
                }
            }
            return std::pair{inRegola, conScaduti};
        };
        const auto [dipendentiInRegola, dipendentiScaduti] = valuta(
            personale.value(u"dipendenti").toArray(), anagrafica::DOCUMENTI_OBBLIGATORI_DIPENDENTE);
        const auto [subInRegola, subScaduti] =
            valuta(personale.value(u"subappaltatori").toArray(),
                   anagrafica::DOCUMENTI_OBBLIGATORI_SUBAPPALTATORE);
        QCOMPARE(dipendentiInRegola, QStringList{u"dip-1"_s});
        QCOMPARE(dipendentiScaduti, QStringList{u"dip-2"_s});
        QVERIFY(subInRegola.isEmpty());
        QCOMPARE(subScaduti, QStringList{u"sub-1"_s});
    }

    void avanzamentoDelPrimoGiorno_data()
    {
        QTest::addColumn<QString>("cantiere");
        QTest::addColumn<int>("totale");
        QTest::addColumn<int>("approvate");
        QTest::addColumn<int>("percentuale");
        QTest::addColumn<int>("inRitardo");
        QTest::addColumn<int>("scostamento"); // -1: no figure
        // The percentage is approved over total in whole numbers: 3 of 11 is 27.27, shown as 27.
        // The totals of the four sites, 11 + 5 + 2 + 4, make up the 22 works of the dataset, so
        // moving a work between sites changes two rows.
        QTest::newRow("can-1") << u"can-1"_s << 11 << 3 << 27 << 1 << 6;
        QTest::newRow("can-2") << u"can-2"_s << 5 << 1 << 20 << 1 << 8;
        QTest::newRow("can-3") << u"can-3"_s << 2 << 0 << 0 << 0 << -1;
        QTest::newRow("can-4") << u"can-4"_s << 4 << 4 << 100 << 0 << 8;
    }
    void avanzamentoDelPrimoGiorno()
    {
        QFETCH(QString, cantiere);
        QFETCH(int, totale);
        QFETCH(int, approvate);
        QFETCH(int, percentuale);
        QFETCH(int, inRitardo);
        QFETCH(int, scostamento);
        BancoDemo banco;
        const QJsonObject sito =
            perId(banco.chiedi(u"ElencoCantieri"_s).value(u"cantieri").toArray(), cantiere);
        std::vector<cantieri::LavorazioneAvanzamento> lavorazioni;
        for (const auto& l : sito.value(u"lavorazioni").toArray()) {
            const QJsonObject o = l.toObject();
            const auto testo = [&o](QStringView c) {
                return o.value(c).isString() ? std::optional(o.value(c).toString()) : std::nullopt;
            };
            const auto numero = [&o](QStringView c) {
                return o.value(c).isDouble() ? std::optional(o.value(c).toDouble()) : std::nullopt;
            };
            lavorazioni.push_back(
                {daTestoOPredefinito<StatoLavorazione>(o.value(u"stato").toString()),
                 testo(u"data_fine_prevista"), testo(u"data_fine_effettiva"),
                 numero(u"ore_stimate"), numero(u"ore_effettive")});
        }
        const auto a = cantieri::calcolaAvanzamento(lavorazioni, giornoDemo(0));
        QCOMPARE(a.totale, totale);
        QCOMPARE(a.approvate, approvate);
        QCOMPARE(a.percentuale, percentuale);
        QCOMPARE(a.inRitardo, inRitardo);
        // An absent variance is mapped to -1 so that it fits the int column, as for can-3. A row
        // must therefore not use -1 for a real figure.
        QCOMPARE(a.scostamentoOre.value_or(-1), scostamento);
        // The variance is not the difference between these two sums: 1069 actual hours lie far
        // below the 1738 estimated, yet the figure expected for can-1 is 6.
        if (cantiere == u"can-1") {
            QCOMPARE(a.oreStimate, 1738.0);
            QCOMPARE(a.oreEffettive, 1069.0);
        }
    }

    // The dashboard's figures of the first day.
    void cruscottoDelPrimoGiorno()
    {
        BancoDemo banco;
        const QJsonObject dati = banco.chiedi(u"DatiDashboard"_s);
        double contrattualizzato = 0;
        QStringList attivi;
        for (const auto& c : dati.value(u"cantieri").toArray()) {
            const QJsonObject o = c.toObject();
            const QString stato = o.value(u"stato").toString();
            // Only running and planned sites count towards the contract value, so can-4 is left
            // out. The ids are collected in the order of the reply, which makes the comparison
            // below check that order too.
            if (stato == u"in_corso" || stato == u"pianificato") {
                attivi << o.value(u"id").toString();
                contrattualizzato += o.value(u"importo_contrattuale").toDouble();
            }
        }
        QCOMPARE(attivi, (QStringList{u"can-3"_s, u"can-2"_s, u"can-1"_s}));
        QCOMPARE(contrattualizzato, 1'430'500.0);
        double offerte = 0;
        for (const auto& p : dati.value(u"preventivi").toArray())
            offerte += p.toObject().value(u"totali").toObject().value(u"imponibile").toDouble();
        // The sum equals the taxable amounts of pre-2 and pre-3, 53,898.24 + 12,697.15. Nothing is
        // filtered in the loop, so the choice of quotes is made by the reply. QCOMPARE compares
        // doubles with a small relative tolerance, so binary rounding in the sum does no harm.
        QCOMPARE(offerte, 66'595.39);

        // can-2 is past its planned end while still running.
        const QJsonObject can2 = perId(dati.value(u"cantieri").toArray(), u"can-2"_s);
        QCOMPARE(can2.value(u"stato").toString(), u"in_corso"_s);
        QVERIFY(can2.value(u"data_fine_prevista").toString() < giornoDemo(0));
    }

    void totaliDelPrimoGiorno_data()
    {
        QTest::addColumn<QString>("preventivo");
        QTest::addColumn<int>("voci");
        QTest::addColumn<double>("costoDiretto");
        QTest::addColumn<double>("imponibile");
        QTest::addColumn<double>("totale");
        // Totals are rounded to cents. For pre-1 the total is the taxable amount plus 10%:
        // 92,433.71 × 1.10 = 101,677.081. The other three add 22%, as in 53,898.24 × 1.22 =
        // 65,755.8528 for pre-2. The item counts add up to the 13 quote items of the dataset.
        // Amounts need a decimal point, since an int literal would not match the double columns.
        QTest::newRow("pre-1") << u"pre-1"_s << 4 << 81'336.00 << 92'433.71 << 101'677.08;
        QTest::newRow("pre-2") << u"pre-2"_s << 5 << 45'954.00 << 53'898.24 << 65'755.85;
        QTest::newRow("pre-3") << u"pre-3"_s << 2 << 10'407.50 << 12'697.15 << 15'490.52;
        QTest::newRow("pre-4") << u"pre-4"_s << 2 << 88'720.00 << 102'028.00 << 124'474.16;
    }
    void totaliDelPrimoGiorno()
    {
        QFETCH(QString, preventivo);
        QFETCH(int, voci);
        QFETCH(double, costoDiretto);
        QFETCH(double, imponibile);
        QFETCH(double, totale);
        BancoDemo banco;
        const QJsonObject riga =
            perId(banco.chiedi(u"ElencoPreventivi"_s).value(u"preventivi").toArray(), preventivo);
        const QJsonObject totali = riga.value(u"totali").toObject();
        QCOMPARE(totali.value(u"numero_voci").toInt(), voci);
        QCOMPARE(totali.value(u"totale_costo_diretto").toDouble(), costoDiretto);
        QCOMPARE(totali.value(u"imponibile").toDouble(), imponibile);
        QCOMPARE(totali.value(u"totale").toDouble(), totale);
        // The totals in the list reply and those asked of the store directly must be the same
        // object, field for field, so the two paths can't drift apart.
        QCOMPARE(banco.store().totaliDi(QJsonValue(preventivo)).toObject(), totali);
    }

    // The numbering rules read the stored numbers, which all carry 2026 (one site 2025).
    void numeriSuccessivi_data()
    {
        QTest::addColumn<int>("anno");
        QTest::addColumn<QString>("preventivo");
        QTest::addColumn<QString>("contratto");
        QTest::addColumn<QString>("cantiere");
        // Next numbers follow the stored numbers, not the count of records: there are only four
        // quotes, yet the next is 0009, and one contract, yet the next is 0003.
        QTest::newRow("2026") << 2026 << u"PREV/2026/0009"_s << u"CONTR/2026/0003"_s
                              << u"C-2026-04"_s;
        // Each kind is numbered separately within its year. The single 2025 site leads to 12,
        // while quotes and contracts have nothing in 2025 and start from 0001.
        QTest::newRow("2025") << 2025 << u"PREV/2025/0001"_s << u"CONTR/2025/0001"_s
                              << u"C-2025-12"_s;
        QTest::newRow("2027") << 2027 << u"PREV/2027/0001"_s << u"CONTR/2027/0001"_s
                              << u"C-2027-01"_s;
    }
    void numeriSuccessivi()
    {
        QFETCH(int, anno);
        QFETCH(QString, preventivo);
        QFETCH(QString, contratto);
        QFETCH(QString, cantiere);
        // The bench is opened on 1 June of the year under test. The stored numbers stay as they
        // are whatever the start date, which is why 2027 finds none of its own and starts again
        // from 1.
        BancoDemo banco(QDateTime(QDate(anno, 6, 1), QTime(9, 0)));
        const QJsonObject numeri = banco.chiedi(u"NumeriEsistenti"_s);
        const QStringList codici =
            campi(banco.chiedi(u"ElencoCantieri"_s).value(u"cantieri").toArray(), u"codice"_s);
        QCOMPARE(preventivi::prossimoNumero(
                     u"PREV"_s, anno, campi(numeri.value(u"preventivi").toArray(), u"numero"_s)),
                 preventivo);
        QCOMPARE(preventivi::prossimoNumero(
                     u"CONTR"_s, anno, campi(numeri.value(u"contratti").toArray(), u"numero"_s)),
                 contratto);
        QCOMPARE(cantieri::prossimoCodiceCantiere(codici, anno), cantiere);
    }

    // A store kept past midnight keeps its dates: every expiry is one day nearer.
    void storeApertoDopoMezzanotte()
    {
        BancoDemo banco;
        const QJsonObject doc10 = banco.store().documenti[9];
        // Moves the clock and evaluates the same stored date again. statoDocumento is static and
        // takes only date and type, so between calls nothing but the current time can alter the
        // result.
        const auto statoAl = [&](const QDateTime& adesso) {
            orologio::imposta([adesso] { return adesso; });
            return demo::StoreDemo::statoDocumento(doc10.value(u"data_scadenza").toString(),
                                                   doc10.value(u"tipo").toString());
        };
        // From 20 March to 1 April is 12 days, and a day later 11. The last check confirms that
        // the stored expiry itself has not moved with the clock.
        QCOMPARE(statoAl(adessoDemo()).value(u"giorni_alla_scadenza").toInt(), 12);
        QCOMPARE(statoAl(adessoDemo().addDays(1)).value(u"giorni_alla_scadenza").toInt(), 11);
        QCOMPARE(banco.store().documenti[9].value(u"data_scadenza").toString(), u"2026-04-01"_s);
    }
};

ORVEK_TEST(TestDatasetDemo)

#include "tst_dataset_demo.moc"

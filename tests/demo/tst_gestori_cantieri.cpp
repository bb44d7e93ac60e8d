/*
 * Checks the demo backend's handling of sites: the site journal and its photos, the team, the work
 * items, and the list and detail views that join them. Requests go through a fresh BancoDemo in
 * each test, and the outcome is read from the answer, from the refusal text or from the store
 * behind it. Slots ending in _data supply rows for the test of the same name, which runs once per
 * row. Expected dates come from giornoDemo with a day offset, as the demo records have dates
 * relative to a demo day.
 */
#include "banco_demo.h"
#include "support/registro_test.h"

#include <QTest>

using namespace orvek;
using namespace orvek::test;
using namespace Qt::StringLiterals;

// Many checks pick records by index, such as cantieri[2] for can-3, so adding or reordering demo
// records means revisiting these numbers.
class TestGestoriCantieri : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The 30 most recent entries of the site, newest first, each with its photos.
    void giornaleTrentaVoci()
    {
        BancoDemo banco;
        // Entered out of order, so that only the sort puts them in date order.
        for (int i = 31; i >= 1; i -= 2)
            banco.chiedi(
                u"CreaVoceGiornale"_s,
                QJsonObject{{u"voce"_s, QJsonObject{{u"cantiere_id"_s, u"can-3"_s},
                                                    {u"data"_s, giornoDemo(-i)},
                                                    {u"descrizione"_s, u"Giorno %1"_s.arg(i)}}}});
        // The odd days went in from 31 down to 1, the even ones now go from 2 up to 30. That makes
        // 31 entries, one for each day, which is one more than a page holds.
        for (int i = 2; i <= 30; i += 2)
            banco.chiedi(
                u"CreaVoceGiornale"_s,
                QJsonObject{{u"voce"_s, QJsonObject{{u"cantiere_id"_s, u"can-3"_s},
                                                    {u"data"_s, giornoDemo(-i)},
                                                    {u"descrizione"_s, u"Giorno %1"_s.arg(i)}}}});
        // The last entry created is the one 30 days back. It gets the photo because it is the
        // oldest that still fits on the first page.
        const QString primaVoce = banco.store().giornale.last().value(u"id").toString();
        banco.chiedi(u"AggiungiAllegato"_s,
                     QJsonObject{{u"allegato"_s, QJsonObject{{u"giornale_id"_s, primaVoce},
                                                             {u"file_id"_s, u"file-demo-1"_s}}}});
        const QJsonArray giornale =
            banco.chiedi(u"GiornaleCantiere"_s, json(R"({"cantiereId": "can-3"})"))
                .value(u"giornale")
                .toArray();
        // Of the 31 entries the one from 31 days back is cut off. The dates checked next show that
        // the cut comes after the sort: cutting first would lose day 30, the last one entered.
        QCOMPARE(giornale.size(), 30);
        QStringList attese;
        for (int i = 1; i <= 30; ++i)
            attese << giornoDemo(-i);
        QCOMPARE(campi(giornale, u"data"_s), attese);
        // An entry without photos has an empty array and not null, so a reader can loop over it
        // directly.
        QCOMPARE(giornale.at(0).toObject().value(u"allegati").toArray(), QJsonArray{});
        // Newest first, day 1 is at index 0, so day 30 is at index 29.
        const QJsonObject conFoto = giornale.at(29).toObject();
        QCOMPARE(conFoto.value(u"id").toString(), primaVoce);
        const QJsonArray allegati = conFoto.value(u"allegati").toArray();
        QCOMPARE(allegati.size(), 1);
        // No caption was sent. It must be present as null, since an undefined value would not
        // compare equal.
        QCOMPARE(allegati.at(0).toObject().value(u"didascalia"), QJsonValue(QJsonValue::Null));
        QCOMPARE(allegati.at(0).toObject().value(u"file_id").toString(), u"file-demo-1"_s);

        const QJsonArray can1 =
            banco.chiedi(u"GiornaleCantiere"_s, json(R"({"cantiereId": "can-1"})"))
                .value(u"giornale")
                .toArray();
        // The journal is filtered by site: the 31 entries written for can-3 do not show up here.
        QCOMPARE(campi(can1), (QStringList{u"gio-1"_s, u"gio-2"_s, u"gio-3"_s}));

        // The next page starts where the offset says, in the same order, and may be short.
        const QJsonArray seconda =
            banco.chiedi(u"GiornaleCantiere"_s, json(R"({"cantiereId": "can-3", "offset": 30})"))
                .value(u"giornale")
                .toArray();
        // With 30 entries skipped only day 31 is left. This relies on can-3 having no journal
        // entries in the demo data.
        QCOMPARE(campi(seconda, u"data"_s), QStringList{giornoDemo(-31)});
        const QJsonArray spostata =
            banco.chiedi(u"GiornaleCantiere"_s, json(R"({"cantiereId": "can-3", "offset": 2})"))
                .value(u"giornale")
                .toArray();
        // Skipping days 1 and 2 leaves 29 of 31, starting from day 3. The offset counts entries
        // and not pages.
        QCOMPARE(spostata.size(), 29);
        QCOMPARE(spostata.at(0).toObject().value(u"data").toString(), giornoDemo(-3));
    }

    // One entry per site and day: the same day on another site is fine.
    void giornaleAltroCantiere()
    {
        BancoDemo banco;
        const QJsonObject voce{{u"voce"_s, QJsonObject{{u"cantiere_id"_s, u"can-3"_s},
                                                       {u"data"_s, giornoDemo(-1)},
                                                       {u"descrizione"_s, u"Picchettamento"_s}}}};
        // The variables are kept in voce because the same request is sent again below, where only
        // the repeated site and day can make it fail.
        QCOMPARE(banco.record(u"CreaVoceGiornale"_s, u"voce"_s, voce).value(u"id").toString(),
                 u"gio-nuovo-1"_s);
        const QJsonObject creata = banco.store().giornale.last();
        // Optional fields left out of the request must be stored as null, not left off the record.
        for (const auto campo :
             {u"meteo", u"ore_lavorate", u"personale_presente", u"ritardi", u"imprevisti"})
            QVERIFY(creata.value(campo).isNull());
        QCOMPARE(banco.errore(u"CreaVoceGiornale"_s, voce),
                 u"Esiste già una registrazione del giornale per questa data."_s);
    }

    // Qt Test fills the table from this slot, and the test fetches the columns by name, so names
    // and types here must match the QFETCH lines.
    void ruoloInSquadra_data()
    {
        QTest::addColumn<QJsonObject>("membro");
        QTest::addColumn<QString>("ruolo");
        QTest::newRow("assente") << json(R"({"cantiere_id": "can-1", "dipendente_id": "dip-4"})")
                                 << u"Operaio"_s;
        QTest::newRow("nullo")
            << json(R"({"cantiere_id": "can-1", "dipendente_id": "dip-4", "ruolo": null})")
            << u"Operaio"_s;
        // An empty role counts as no role and gets the default, just like a missing or null one.
        QTest::newRow("vuoto")
            << json(R"({"cantiere_id": "can-1", "dipendente_id": "dip-4", "ruolo": ""})")
            << u"Operaio"_s;
        QTest::newRow("dato")
            << json(R"({"cantiere_id": "can-1", "dipendente_id": "dip-4", "ruolo": "Gruista"})")
            << u"Gruista"_s;
    }
    void ruoloInSquadra()
    {
        // QFETCH declares membro as a local variable of this run, so changing it further down does
        // not touch the table.
        QFETCH(QJsonObject, membro);
        QFETCH(QString, ruolo);
        BancoDemo banco;
        banco.chiedi(u"AggiungiSquadra"_s, QJsonObject{{u"membro"_s, membro}});
        const QJsonObject riga = banco.store().cantiereSquadra.last();
        QCOMPARE(riga.value(u"ruolo").toString(), ruolo);
        QVERIFY(riga.value(u"data_ingresso").isNull());
        QVERIFY(riga.value(u"note").isNull());
        // Twice on the same site is refused, on another site accepted.
        QCOMPARE(banco.errore(u"AggiungiSquadra"_s, QJsonObject{{u"membro"_s, membro}}),
                 u"Il dipendente è già in squadra su questo cantiere."_s);
        // Only the site changes, so the employee alone is not what made the previous request fail.
        membro.insert(u"cantiere_id", u"can-2"_s);
        // An empty error text means that the request was accepted.
        QCOMPARE(banco.errore(u"AggiungiSquadra"_s, QJsonObject{{u"membro"_s, membro}}), QString());
    }

    void dettaglioCantiere()
    {
        BancoDemo banco;
        banco.chiedi(
            u"AggiungiSquadra"_s,
            json(
                R"({"membro": {"cantiere_id": "can-1", "dipendente_id": "dip-4", "ruolo": "Gruista"}})"));
        // No demo employee has the id dip-99. This makes the row without an employee that the
        // detail view has to leave out.
        banco.chiedi(u"AggiungiSquadra"_s,
                     json(R"({"membro": {"cantiere_id": "can-1", "dipendente_id": "dip-99"}})"));
        const QJsonObject c =
            banco.record(u"DettaglioCantiere"_s, u"cantiere"_s, json(R"({"id": "can-1"})"));

        // Team rows in list order, not by surname; a row whose employee is gone is left out.
        const QJsonArray squadra = c.value(u"squadra").toArray();
        QCOMPARE(campi(squadra), (QStringList{u"sq-1"_s, u"sq-2"_s, u"sq-nuovo-1"_s}));
        // The employee is cut down to these four fields; wage, contacts and the other personal
        // data do not travel with the site.
        QCOMPARE(squadra.at(2).toObject().value(u"dipendente").toObject(),
                 (QJsonObject{{u"id"_s, u"dip-4"_s},
                              {u"nome"_s, u"Giuseppe"_s},
                              {u"cognome"_s, u"Gatti"_s},
                              {u"mansione"_s, u"Gruista"_s}}));

        // By the phase text, then by order key.
        const QJsonArray lavorazioni = c.value(u"lavorazioni").toArray();
        // Sorting by phase first means that order keys are compared only inside a phase. This is
        // why lav-1 comes ninth, after the items of phases that sort earlier as text.
        QCOMPARE(campi(lavorazioni), (QStringList{u"lav-11"_s, u"lav-10"_s, u"lav-2"_s, u"lav-8"_s,
                                                  u"lav-9"_s, u"lav-5"_s, u"lav-6"_s, u"lav-7"_s,
                                                  u"lav-1"_s, u"lav-3"_s, u"lav-4"_s}));
        // Index 8 is lav-1 in the order just checked. It has both a subcontractor and a
        // responsible person, so both joins can be tested on it.
        const QJsonObject scavo = lavorazioni.at(8).toObject();
        QCOMPARE(scavo.value(u"subappaltatore").toObject(), banco.store().subappaltatori[2]);
        QCOMPARE(scavo.value(u"responsabile").toObject().value(u"cognome").toString(), u"Gatti"_s);
        QCOMPARE(scavo.value(u"note_verifica").toString(), u"Quote verificate dal DL."_s);
        // Index 3 is lav-8, which has no responsible person: the joined field is null, not
        // missing.
        QVERIFY(lavorazioni.at(3).toObject().value(u"responsabile").isNull());

        QCOMPARE(c.value(u"cliente").toObject(), banco.store().clienti[0]);
        QCOMPARE(c.value(u"responsabile").toObject().value(u"id").toString(), u"dip-1"_s);
        QCOMPARE(c.value(u"psc_presente"), QJsonValue(true));
    }

    // A move reorders within a column: equal keys then fall back to the list order.
    void spostaLavorazione()
    {
        BancoDemo banco;
        // The answer repeats the state and order key along with the id, unlike the plain updates,
        // which answer with the id alone.
        QCOMPARE(
            banco.record(u"SpostaLavorazione"_s, u"lavorazione"_s,
                         json(R"({"id": "lav-7", "stato": "in_corso", "ordine": 500})")),
            (QJsonObject{{u"id"_s, u"lav-7"_s}, {u"stato"_s, u"in_corso"_s}, {u"ordine"_s, 500}}));
        // lav-5 comes before lav-6 in the store's list, which is what settles their order when the
        // keys are equal.
        banco.chiedi(u"SpostaLavorazione"_s,
                     json(R"({"id": "lav-5", "stato": "in_corso", "ordine": 2000})"));
        const QJsonObject c =
            banco.record(u"DettaglioCantiere"_s, u"cantiere"_s, json(R"({"id": "can-1"})"));
        const QStringList ordine = campi(c.value(u"lavorazioni").toArray());
        // Positions 5 to 7 held lav-5, lav-6 and lav-7 before the moves, as dettaglioCantiere
        // shows. Key 500 brings lav-7 to the front, and the group as a whole stays in its place.
        QCOMPARE(ordine.mid(5, 3), (QStringList{u"lav-7"_s, u"lav-5"_s, u"lav-6"_s}));
    }

    void elencoCantieri()
    {
        BancoDemo banco;
        const QJsonArray cantieri = banco.chiedi(u"ElencoCantieri"_s).value(u"cantieri").toArray();
        // Descending by code, compared as text: the year decides first, so C-2025-11 comes last
        // although 11 is its highest number.
        QCOMPARE(campi(cantieri, u"codice"_s),
                 (QStringList{u"C-2026-03"_s, u"C-2026-02"_s, u"C-2026-01"_s, u"C-2025-11"_s}));
        QList<qsizetype> quante;
        for (const auto& c : cantieri)
            quante << c.toObject().value(u"lavorazioni").toArray().size();
        // Counts in the order of the codes above. They add up to 22, the number of work items in
        // the demo store.
        QCOMPARE(quante, (QList<qsizetype>{2, 5, 11, 4}));
        const QJsonObject lavorazione =
            cantieri.at(2).toObject().value(u"lavorazioni").toArray().at(3).toObject();
        // The list carries only the state, dates and hours of a work item. There is no id, so an
        // item can be picked only by position here.
        QCOMPARE(chiavi(lavorazione),
                 (QStringList{u"data_fine_effettiva"_s, u"data_fine_prevista"_s, u"ore_effettive"_s,
                              u"ore_stimate"_s, u"stato"_s}));
        QCOMPARE(lavorazione.value(u"data_fine_effettiva").toString(), giornoDemo(-18));
        const QJsonObject can2 = cantieri.at(1).toObject();
        QCOMPARE(can2.value(u"cliente").toObject(), banco.store().clienti[1]);
        // The same four fields as an employee in the team of the detail view.
        QCOMPARE(can2.value(u"responsabile").toObject(),
                 (QJsonObject{{u"id"_s, u"dip-6"_s},
                              {u"nome"_s, u"Chiara"_s},
                              {u"cognome"_s, u"Lombardi"_s},
                              {u"mansione"_s, u"Tecnico di cantiere"_s}}));
    }

    void creaCantiere_data()
    {
        QTest::addColumn<QJsonObject>("dati");
        QTest::addColumn<QString>("stato");
        QTest::addColumn<bool>("psc");
        QTest::newRow("minimo") << json(R"({"codice": "C-2026-04", "denominazione": "Nuovo"})")
                                << u"pianificato"_s << false;
        // Null counts as not sent, so both defaults apply just as in the first row.
        QTest::newRow("nulli")
            << json(
                   R"({"codice": "C-2026-04", "denominazione": "Nuovo", "stato": null, "psc_presente": null})")
            << u"pianificato"_s << false;
        // The given state and flag are kept, but the actual end date in this row is there to be
        // ignored: the test expects null for it in all rows.
        QTest::newRow("dati")
            << json(
                   R"({"codice": "C-2026-04", "denominazione": "Nuovo", "stato": "in_corso", "psc_presente": true, "data_fine_effettiva": "2026-01-01"})")
            << u"in_corso"_s << true;
    }
    void creaCantiere()
    {
        QFETCH(QJsonObject, dati);
        QFETCH(QString, stato);
        QFETCH(bool, psc);
        BancoDemo banco;
        QCOMPARE(banco.record(u"CreaCantiere"_s, u"cantiere"_s, QJsonObject{{u"cantiere"_s, dati}}),
                 (QJsonObject{{u"id"_s, u"can-nuovo-1"_s}, {u"codice"_s, u"C-2026-04"_s}}));
        const QJsonObject c = banco.store().cantieri.last();
        // Even the shortest request must give a record with the full set of fields of a demo site.
        QCOMPARE(c.keys(), banco.store().cantieri.first().keys());
        QCOMPARE(c.value(u"stato").toString(), stato);
        QCOMPARE(c.value(u"psc_presente").toBool(), psc);
        // In the row with given values a date was sent, so null here shows that creation does not
        // accept it.
        QVERIFY(c.value(u"data_fine_effettiva").isNull());
        QVERIFY(c.value(u"importo_contrattuale").isNull());
        QVERIFY(c.value(u"pos_scadenza").isNull());
    }

    // A new work item takes only its board fields; the rest starts empty whatever was sent.
    void creaEliminaLavorazione()
    {
        BancoDemo banco;
        banco.chiedi(
            u"CreaLavorazione"_s,
            json(R"({"lavorazione": {"cantiere_id": "can-3", "fase": "esterni", "stato": "da_fare",
                              "titolo": "Recinzione", "ordine": 1000, "descrizione": "ignorata",
                              "responsabile_id": "dip-1"}})"));
        const QJsonObject l = banco.store().lavorazioni.last();
        QCOMPARE(l.keys(), banco.store().lavorazioni.first().keys());
        QCOMPARE(l.value(u"titolo").toString(), u"Recinzione"_s);
        QVERIFY(l.value(u"ore_stimate").isNull());
        // Both this and the responsible person were sent in the request, so null proves that they
        // were dropped and not merely absent.
        QVERIFY(l.value(u"descrizione").isNull());
        QVERIFY(l.value(u"responsabile_id").isNull());
        // Fields that creation does not take can be filled in by a later update.
        banco.chiedi(u"AggiornaLavorazione"_s,
                     json(R"({"id": "lav-nuovo-1", "modifiche": {"ore_stimate": 16}})"));
        QCOMPARE(banco.store().lavorazioni.last().value(u"ore_stimate").toInt(), 16);
        QCOMPARE(banco.record(u"EliminaLavorazione"_s, u"lavorazione"_s,
                              json(R"({"id": "lav-nuovo-1"})")),
                 (QJsonObject{{u"id"_s, u"lav-nuovo-1"_s}}));
        // Back to the 22 demo work items, so the deletion removed one item only.
        QCOMPARE(banco.store().lavorazioni.size(), 22);
    }

    void allegatiERimozioni()
    {
        BancoDemo banco;
        banco.chiedi(
            u"AggiungiAllegato"_s,
            json(
                R"({"allegato": {"giornale_id": "gio-4", "file_id": "file-demo-3", "didascalia": "Raffiche"}})"));
        // The demo store starts without photos, so the new one is the only one and the list can be
        // empty again after the deletion.
        QCOMPARE(banco.store().allegati.size(), 1);
        QCOMPARE(
            banco.record(u"EliminaAllegato"_s, u"allegato"_s, json(R"({"id": "all-nuovo-1"})")),
            (QJsonObject{{u"id"_s, u"all-nuovo-1"_s}}));
        QVERIFY(banco.store().allegati.isEmpty());
        QCOMPARE(banco.record(u"RimuoviSquadra"_s, u"membro"_s, json(R"({"id": "sq-2"})")),
                 (QJsonObject{{u"id"_s, u"sq-2"_s}}));
        // The removal is checked through the site's detail view too, where sq-1 is now the whole
        // team.
        QCOMPARE(
            campi(banco.record(u"DettaglioCantiere"_s, u"cantiere"_s, json(R"({"id": "can-1"})"))
                      .value(u"squadra")
                      .toArray()),
            QStringList{u"sq-1"_s});
        // Only the fields named here are written. cantieri[2], read just below, is can-3.
        banco.chiedi(
            u"AggiornaCantiere"_s,
            json(
                R"({"id": "can-3", "modifiche": {"notifica_preliminare": "2026-03-18", "psc_presente": true}})"));
        QCOMPARE(banco.store().cantieri[2].value(u"notifica_preliminare").toString(),
                 u"2026-03-18"_s);
        QCOMPARE(banco.store().cantieri[2].value(u"psc_presente"), QJsonValue(true));
    }
};

ORVEK_TEST(TestGestoriCantieri)

#include "tst_gestori_cantieri.moc"

// Who changed what in the demonstration backend: the audit columns the store sets on every
// write, the history it keeps of the firm's tables, and the owner-only read of a quote's history.
#include "banco_demo.h"
#include "demo/fonte_sessione_demo.h"
#include "shared/auth/fonte_sessione.h"
#include "support/registro_test.h"

#include <QSettings>
#include <QTest>

using namespace orvek;
using namespace orvek::test;
using namespace Qt::StringLiterals;

namespace {

// The answer for a field missing from the role's query root. It reads like a request for an
// unknown table, not like a refused permission.
const QString NON_TROVATO = u"field 'vomar_cronologia' not found in type: 'query_root'"_s;

// Returns the id of the first demo user with this role, to compare with the ids written in the
// rows.
QString idDi(const QString& ruolo)
{
    for (const demo::UtenteDemo& u : demo::utentiDemo()) {
        if (u.ruolo == ruolo)
            return u.id;
    }
    // qFatal ends the program and does not return, so the function needs no value here.
    qFatal("ruolo senza utente");
}

// The text form of the stored times, UTC with milliseconds. In Rome, 10:00 on 20 March 2026 is
// still winter time, so it becomes 2026-03-20T09:00:00.000Z.
QString iso(const QDateTime& momento)
{
    return momento.toUTC().toString(Qt::ISODateWithMs);
}

// The demo backend with the demo session source in its slot, so that every request is sent by
// whoever signed in last, and a clock that the test moves on.
class BancoConSessione : public BancoDemo {
public:
    // The base class is built first, so the clock is already fixed and the demo transport
    // installed when the session source is created.
    BancoConSessione() : m_fonte(std::make_shared<demo::FonteSessioneDemo>())
    {
        // Removes a session kept by an earlier run before the source goes into the slot.
        impostazioni().remove(demo::CHIAVE_SESSIONE_DEMO.toString());
        impostaFonteSessione(m_fonte);
    }
    // Runs before the base destructor, so the session slot is emptied while the demo transport is
    // still installed.
    ~BancoConSessione()
    {
        impostaFonteSessione(nullptr);
        impostazioni().remove(demo::CHIAVE_SESSIONE_DEMO.toString());
    }
    // The destructor empties shared slots, so destroying a copy would cut off the bench still in
    // use.
    BancoConSessione(const BancoConSessione&) = delete;
    BancoConSessione& operator=(const BancoConSessione&) = delete;

    // Requests sent after this call carry the new user; signing in again replaces the user without
    // signing out first.
    void accedi(const QString& ruolo) { m_fonte->accediComeDemo(ruolo); }
    void esci() { attendi(m_fonte->esci()); }
    void orologioA(const QDateTime& momento)
    {
        // The moment is captured by value because the clock keeps the function after this call has
        // ended. The base destructor removes it.
        orologio::imposta([momento] { return momento; });
    }
    qsizetype voci() { return store().cronologia.size(); }
    // Entries are appended, so the last is the newest. The list must not be empty: callers check
    // the count first. The returned copy is not touched by later writes.
    QJsonObject ultima() { return store().cronologia.last(); }

private:
    static QSettings impostazioni()
    {
        // Returned by value without a copy, which QSettings does not allow: the caller's object is
        // constructed directly.
        return QSettings(QStringLiteral("orvek"), QStringLiteral("it.orvek.desktop"));
    }
    std::shared_ptr<demo::FonteSessioneDemo> m_fonte;
};

// Returns a reference into the list, so callers that send another request afterwards must copy the
// row first. An unknown id ends the program.
const QJsonObject& riga(const QList<QJsonObject>& lista, const QString& id)
{
    for (const QJsonObject& r : lista) {
        if (r.value(u"id").toString() == id)
            return r;
    }
    qFatal("riga assente");
}

} // namespace

// Each test makes its own BancoConSessione, and so starts with a fresh dataset, an empty history
// and the clock at adessoDemo().
class TestCronologiaDemo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Inserted by one user, changed later by another: the creation stays, the change moves, and
    // the quote's detail names the last one.
    void colonneDiChiHaScritto()
    {
        BancoConSessione banco;
        const QDateTime creazione = adessoDemo();
        // 3 hours, 2 minutes and 5 seconds after the creation, 13:02:05, so the two times cannot
        // be confused.
        const QDateTime modifica = adessoDemo().addSecs(3 * 3600 + 125);
        banco.accedi(u"titolare"_s);
        // The request gives no audit columns, so what the checks below find in them was set by the
        // store.
        banco.chiedi(u"CreaPreventivo"_s,
                     json(R"({"preventivo": {"numero": "PREV/2026/0100", "cliente_id": "cli-1",
                          "oggetto": "Nuovo", "data_emissione": "2026-03-20",
                          "costo_orario_manodopera": 35, "ricarico_percentuale": 20,
                          "sconto_percentuale": 0, "aliquota_iva": 22}})"));
        // New rows go to the end of the list. This is a copy, taken before the second user changes
        // the row.
        const QJsonObject creato = banco.store().preventivi.last();
        QCOMPARE(creato.value(u"creato_da").toString(), idDi(u"titolare"_s));
        QCOMPARE(creato.value(u"creato_il").toString(), iso(creazione));
        // An insert fills the change columns too, with the same user and time as the creation.
        QCOMPARE(creato.value(u"modificato_da").toString(), idDi(u"titolare"_s));
        QCOMPARE(creato.value(u"modificato_il").toString(), iso(creazione));
        const QString id = creato.value(u"id").toString();

        banco.accedi(u"impiegato"_s);
        banco.orologioA(modifica);
        banco.chiedi(u"AggiornaParametri"_s,
                     QJsonObject{{u"id"_s, id},
                                 {u"modifiche"_s, QJsonObject{{u"sconto_percentuale"_s, 5}}}});
        // Copied, because the last step compares it with the row after one more request.
        const QJsonObject cambiato = riga(banco.store().preventivi, id);
        QCOMPARE(cambiato.value(u"creato_da").toString(), idDi(u"titolare"_s));
        QCOMPARE(cambiato.value(u"creato_il").toString(), iso(creazione));
        QCOMPARE(cambiato.value(u"modificato_da").toString(), idDi(u"impiegato"_s));
        QCOMPARE(cambiato.value(u"modificato_il").toString(), iso(modifica));
        // Another row of the same list is left as it was.
        QCOMPARE(riga(banco.store().preventivi, u"pre-1"_s).value(u"modificato_da"),
                 QJsonValue(QJsonValue::Null));

        const QJsonObject dettaglio =
            banco.record(u"DettaglioPreventivo"_s, u"preventivo"_s, QJsonObject{{u"id"_s, id}});
        QCOMPARE(dettaglio.value(u"modificato_il").toString(), iso(modifica));
        // The whole object is compared, so the author comes with a display name and nothing else,
        // not even the id.
        QCOMPARE(dettaglio.value(u"autore_modifica").toObject(),
                 (QJsonObject{{u"displayName"_s, u"Paolo Gualeni"_s}}));

        // A row the seed wrote has its time and no author.
        const QJsonObject seme = banco.record(u"DettaglioPreventivo"_s, u"preventivo"_s,
                                              QJsonObject{{u"id"_s, u"pre-1"_s}});
        // The seed rows carry the time of the fixed clock, which is also the creation time used
        // above.
        QCOMPARE(seme.value(u"modificato_il").toString(), iso(creazione));
        QVERIFY(seme.value(u"autore_modifica").isNull());

        // The same values sent again change nothing: no new time, no history.
        banco.accedi(u"titolare"_s);
        // Both the user and the time differ from the last change, so a write that went through
        // would show in the audit columns.
        banco.orologioA(modifica.addSecs(60));
        const qsizetype voci = banco.voci();
        banco.chiedi(u"AggiornaParametri"_s,
                     QJsonObject{{u"id"_s, id},
                                 {u"modifiche"_s, QJsonObject{{u"sconto_percentuale"_s, 5}}}});
        // Compares the entire row, which covers the audit columns and the discount together.
        QCOMPARE(riga(banco.store().preventivi, id), cambiato);
        QCOMPARE(banco.voci(), voci);
    }

    // The personnel list names who last changed each document.
    void documentiConAutore()
    {
        BancoConSessione banco;
        banco.accedi(u"capocantiere"_s);
        // Only the number is sent; the author and the time read back below come from the store.
        banco.chiedi(u"AggiornaDocumento"_s,
                     json(R"({"id": "doc-4", "modifiche": {"numero": "N-77"}})"));
        const QJsonObject personale = banco.chiedi(u"ElencoPersonale"_s);
        // Stays empty if no employee has the document, and the comparisons below then fail.
        QJsonObject documento;
        // Documents are nested inside the employees, so all are searched without assuming whose
        // doc-4 is.
        for (const auto& d : personale.value(u"dipendenti").toArray()) {
            for (const auto& doc : d.toObject().value(u"documenti").toArray()) {
                if (doc.toObject().value(u"id") == QJsonValue(u"doc-4"_s))
                    documento = doc.toObject();
            }
        }
        QCOMPARE(documento.value(u"autore_modifica").toObject(),
                 (QJsonObject{{u"displayName"_s, u"Sergio Bettoni"_s}}));
        QCOMPARE(documento.value(u"modificato_il").toString(), iso(adessoDemo()));
    }

    // One entry per changed row, in the database's shape: the whole row for an insert or a
    // delete, the changed columns only for a change, with the parent of the row.
    void unaVocePerModifica_data()
    {
        QTest::addColumn<QString>("operazione");
        QTest::addColumn<QJsonObject>("variabili");
        QTest::addColumn<QString>("tabella");
        QTest::addColumn<QString>("rigaId");
        QTest::addColumn<QJsonValue>("padre");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QJsonValue>("prima");
        QTest::addColumn<QJsonValue>("dopo");
        // Serves two purposes in the rows: as parent it means the row has none, while as before
        // and after it means that the test does not compare them.
        const QJsonValue nullo(QJsonValue::Null);
        QTest::newRow("stato del preventivo")
            << u"CambiaStatoPreventivo"_s << json(R"({"id": "pre-3", "stato": "inviato"})")
            << u"vomar_preventivi"_s << u"pre-3"_s << nullo << u"modifica"_s
            << QJsonValue(json(R"({"stato": "bozza"})"))
            << QJsonValue(json(R"({"stato": "inviato"})"));
        // The quantity goes from 86 to 90, and no other column may appear. The parent is the quote
        // the item belongs to.
        QTest::newRow("quantità di una voce")
            << u"AggiornaVoce"_s << json(R"({"id": "pv-5", "modifiche": {"quantita": 90}})")
            << u"vomar_preventivo_voci"_s << u"pv-5"_s << QJsonValue(u"pre-2"_s) << u"modifica"_s
            << QJsonValue(json(R"({"quantita": 86})")) << QJsonValue(json(R"({"quantita": 90})"));
        // Clearing a field is a change and is recorded as null. The discount was already 0, so
        // although it is sent it appears on neither side.
        QTest::newRow("un campo tolto e uno uguale")
            << u"AggiornaParametri"_s
            << json(R"({"id": "pre-3", "modifiche": {"note": null, "sconto_percentuale": 0}})")
            << u"vomar_preventivi"_s << u"pre-3"_s << nullo << u"modifica"_s
            << QJsonValue(json(R"({"note": "In attesa del rilievo definitivo."})"))
            << QJsonValue(json(R"({"note": null})"));
        // The parent of a document can be a subcontractor. The columns that changed are not
        // compared in this row.
        QTest::newRow("documento di un subappaltatore")
            << u"AggiornaDocumento"_s << json(R"({"id": "doc-1", "modifiche": {"numero": "X"}})")
            << u"vomar_documenti"_s << u"doc-1"_s << QJsonValue(u"sub-1"_s) << u"modifica"_s
            << nullo << nullo;
        QTest::newRow("lavorazione eliminata")
            << u"EliminaLavorazione"_s << json(R"({"id": "lav-1"})") << u"vomar_lavorazioni"_s
            << u"lav-1"_s << QJsonValue(u"can-1"_s) << u"eliminazione"_s << nullo << nullo;
    }
    void unaVocePerModifica()
    {
        QFETCH(QString, operazione);
        QFETCH(QJsonObject, variabili);
        QFETCH(QString, tabella);
        QFETCH(QString, rigaId);
        QFETCH(QJsonValue, padre);
        QFETCH(QString, tipo);
        QFETCH(QJsonValue, prima);
        QFETCH(QJsonValue, dopo);
        BancoConSessione banco;
        banco.accedi(u"impiegato"_s);
        // The seed data leaves no history, so the entry found afterwards belongs to the request.
        QCOMPARE(banco.voci(), 0);
        banco.chiedi(operazione, variabili);
        QCOMPARE(banco.voci(), 1);
        const QJsonObject voce = banco.ultima();
        QCOMPARE(voce.value(u"tabella").toString(), tabella);
        QCOMPARE(voce.value(u"riga_id").toString(), rigaId);
        QCOMPARE(voce.value(u"padre_id"), padre);
        QCOMPARE(voce.value(u"operazione").toString(), tipo);
        // The entry holds both the user and the role, and each is checked against the session that
        // sent the request.
        QCOMPARE(voce.value(u"utente_id").toString(), idDi(u"impiegato"_s));
        QCOMPARE(voce.value(u"ruolo").toString(), u"impiegato"_s);
        QCOMPARE(voce.value(u"quando").toString(), iso(adessoDemo()));
        // A deletion has nothing after it and the full row before it. The request sent only the
        // id, so finding "titolo" shows that the rest was taken from the store.
        if (tipo == u"eliminazione") {
            QCOMPARE(voce.value(u"dopo"), QJsonValue(QJsonValue::Null));
            QCOMPARE(voce.value(u"prima").toObject().value(u"id").toString(), rigaId);
            QVERIFY(voce.value(u"prima").toObject().contains(u"titolo"));
        } else if (prima.isObject()) {
            QCOMPARE(voce.value(u"prima"), prima);
            QCOMPARE(voce.value(u"dopo"), dopo);
        }
        // Audit columns never count as a change.
        for (const auto campo : {u"modificato_il", u"modificato_da", u"creato_il"})
            QVERIFY(!voce.value(u"dopo").toObject().contains(campo) || tipo != u"modifica");
    }

    // An insert records the whole new row, audit columns included; a quote deleted with its
    // items records each of them; the price list keeps no history.
    void inserimentiEliminazioni()
    {
        BancoConSessione banco;
        banco.accedi(u"titolare"_s);
        // Adds an item to pre-3, which the deletion further down has to remove along with the two
        // it already had.
        banco.chiedi(u"AggiungiVoce"_s, json(R"({"voce": {"preventivo_id": "pre-3", "ordine": 9,
                          "descrizione": "Tinteggiatura", "unita_misura": "mq", "quantita": 40,
                          "costo_unitario_materiale": 3, "ore_manodopera_unitarie": 0.2}})"));
        QCOMPARE(banco.voci(), 1);
        const QJsonObject aggiunta = banco.ultima();
        QCOMPARE(aggiunta.value(u"operazione").toString(), u"inserimento"_s);
        QCOMPARE(aggiunta.value(u"prima"), QJsonValue(QJsonValue::Null));
        // Compared with the row as stored, so the entry must include the generated id and the
        // audit columns, which the request did not send.
        QCOMPARE(aggiunta.value(u"dopo").toObject(), banco.store().preventivoVoci.last());
        QCOMPARE(aggiunta.value(u"padre_id").toString(), u"pre-3"_s);

        banco.chiedi(u"EliminaPreventivo"_s, json(R"({"id": "pre-3"})"));
        QStringList eliminate;
        // Starts at 1 to skip the insertion recorded above; everything after it must come from the
        // deletion.
        for (qsizetype i = 1; i < banco.voci(); ++i) {
            const QJsonObject v = banco.store().cronologia[i];
            QCOMPARE(v.value(u"operazione").toString(), u"eliminazione"_s);
            // Table and id are joined into one text, such as "vomar_preventivi:pre-3", so that a
            // single list checks both.
            eliminate << v.value(u"tabella").toString() + u':' + v.value(u"riga_id").toString();
        }
        // Sorted because the order in which the quote and its items are removed is not part of
        // this check.
        eliminate.sort();
        QCOMPARE(
            eliminate,
            (QStringList{u"vomar_preventivi:pre-3"_s, u"vomar_preventivo_voci:pv-10"_s,
                         u"vomar_preventivo_voci:pv-11"_s, u"vomar_preventivo_voci:pv-nuovo-1"_s}));

        // Counted again here, since neither the read nor the journal entry that follow may add to
        // the history.
        const qsizetype prima = banco.voci();
        banco.chiedi(u"ElencoPreventivi"_s);
        banco.chiedi(u"CreaVoceGiornale"_s,
                     json(R"({"voce": {"cantiere_id": "can-1", "data": "2026-03-20",
                          "descrizione": "Getto"}})"));
        QCOMPARE(banco.voci(), prima);
        // The journal has no history, but its rows still get who wrote them.
        QCOMPARE(banco.store().giornale.last().value(u"creato_da").toString(), idDi(u"titolare"_s));
    }

    // Only the owner reads a quote's history: the other roles, and no session, do not know
    // the table at all.
    void cronologiaSoloAlTitolare_data()
    {
        QTest::addColumn<QString>("ruolo");
        QTest::newRow("impiegato") << u"impiegato"_s;
        QTest::newRow("capocantiere") << u"capocantiere"_s;
        // An empty role stands for no session: the test signs out instead of signing in.
        QTest::newRow("senza sessione") << QString();
    }
    void cronologiaSoloAlTitolare()
    {
        QFETCH(QString, ruolo);
        BancoConSessione banco;
        // A change to pre-3 is made first, so there is a history to hide and the refusal cannot
        // come from an empty one.
        banco.accedi(u"impiegato"_s);
        banco.chiedi(u"CambiaStatoPreventivo"_s, json(R"({"id": "pre-3", "stato": "inviato"})"));
        if (ruolo.isEmpty())
            banco.esci();
        else
            banco.accedi(ruolo);
        // The error is expected even for the role that made the change itself.
        QCOMPARE(banco.errore(u"CronologiaPreventivo"_s, json(R"({"id": "pre-3"})")), NON_TROVATO);
    }

    // The owner gets the quote's own changes and those of its items and contract, newest first,
    // each with who made it.
    void cronologiaDelPreventivo()
    {
        BancoConSessione banco;
        banco.accedi(u"impiegato"_s);
        banco.chiedi(u"AggiornaParametri"_s,
                     json(R"({"id": "pre-2", "modifiche": {"sconto_percentuale": 4}})"));
        // Each step moves the clock by a minute, so the three entries have different times and
        // "newest first" has only one right order.
        banco.orologioA(adessoDemo().addSecs(60));
        banco.chiedi(u"AggiornaVoce"_s, json(R"({"id": "pv-6", "modifiche": {"quantita": 3}})"));
        // Another quote's change is not in this one's history.
        banco.chiedi(u"AggiornaVoce"_s, json(R"({"id": "pv-10", "modifiche": {"quantita": 3}})"));
        // The reader must be the owner, who also makes the last change, so the history shows two
        // different authors.
        banco.accedi(u"titolare"_s);
        banco.orologioA(adessoDemo().addSecs(120));
        banco.chiedi(u"CambiaStatoPreventivo"_s, json(R"({"id": "pre-2", "stato": "approvato"})"));

        const QJsonArray righe = banco.chiedi(u"CronologiaPreventivo"_s, json(R"({"id": "pre-2"})"))
                                     .value(u"vomar_cronologia")
                                     .toArray();
        // Four entries were recorded, but the one for pv-10 belongs to pre-3 and is left out.
        QCOMPARE(righe.size(), 3);
        // From the newest: the approval at 120 seconds, the item's quantity at 60, the discount at
        // 0. The item's entry appears under its own id and not the quote's.
        QCOMPARE(campi(righe, u"riga_id"_s), (QStringList{u"pre-2"_s, u"pv-6"_s, u"pre-2"_s}));
        QCOMPARE(campi(righe, u"tabella"_s),
                 (QStringList{u"vomar_preventivi"_s, u"vomar_preventivo_voci"_s,
                              u"vomar_preventivi"_s}));
        // The role is the one held by whoever made each change, not that of the owner now reading.
        QCOMPARE(campi(righe, u"ruolo"_s),
                 (QStringList{u"titolare"_s, u"impiegato"_s, u"impiegato"_s}));
        QCOMPARE(righe.at(0).toObject().value(u"utente").toObject(),
                 (QJsonObject{{u"displayName"_s, u"Marta Ferraris"_s}}));
        QCOMPARE(righe.at(2).toObject().value(u"utente").toObject(),
                 (QJsonObject{{u"displayName"_s, u"Paolo Gualeni"_s}}));
        QCOMPARE(righe.at(0).toObject().value(u"quando").toString(),
                 iso(adessoDemo().addSecs(120)));
        // The oldest entry still shows only the discount: the later approval of the same quote did
        // not alter it.
        QCOMPARE(righe.at(2).toObject().value(u"dopo").toObject(),
                 json(R"({"sconto_percentuale": 4})"));
        // QJsonObject gives its keys in alphabetical order, so the list is exact. The parent and
        // user ids kept in the stored entry are not part of the answer, which has the author's
        // name instead.
        QCOMPARE(chiavi(righe.at(0).toObject()),
                 (QStringList{u"dopo"_s, u"id"_s, u"operazione"_s, u"prima"_s, u"quando"_s,
                              u"riga_id"_s, u"ruolo"_s, u"tabella"_s, u"utente"_s}));
    }
};

ORVEK_TEST(TestCronologiaDemo)

#include "tst_cronologia_demo.moc"

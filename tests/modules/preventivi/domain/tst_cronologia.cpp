/*
 * Checks how recorded database changes become the lines of a history, each with what changed, the
 * old and new value, the time and the author. A table row gives the stored columns before and
 * after as JSON; righe wraps them in one ModificaRegistrata, passes it to righeCronologia and
 * compares the result flattened by testi. A second test feeds several changes at once, because the
 * name of an item can come from another change in the list. The labels of single columns are
 * checked apart.
 */
#include "modules/preventivi/domain/cronologia.h"
#include "support/registro_test.h"

#include <QJsonDocument>
#include <QTest>

using namespace orvek;
using namespace orvek::preventivi;
using namespace Qt::StringLiterals;

namespace {

// Text that does not parse gives an empty object and no error, so a slip in a literal shows up
// only as a missing change.
QJsonObject json(const char* testo)
{
    return QJsonDocument::fromJson(QByteArray(testo)).object();
}

// "cosa | da | a" for each line, to compare in one go.
QStringList testi(const QList<RigaCronologia>& righe)
{
    QStringList t;
    // The three-argument arg fills its places in one pass, so a percent sign inside a value such
    // as "5,5%" is never taken for a place marker. Time and author are left out; righe checks them
    // apart.
    for (const auto& r : righe)
        t << u"%1 | %2 | %3"_s.arg(r.cosa, r.da, r.a);
    return t;
}

// Shared by every change in these tests, so the order of changes comes from their place in the
// list, not from the time.
const QString QUANDO = u"2026-03-12T13:05:00.123456+00:00"_s;

} // namespace

class TestCronologia : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One recorded change in words: the element and the column, and both values as the screens
    // write them.
    void righe_data()
    {
        QTest::addColumn<QString>("tabella");
        QTest::addColumn<QString>("operazione");
        QTest::addColumn<QJsonObject>("prima");
        QTest::addColumn<QJsonObject>("dopo");
        QTest::addColumn<QStringList>("attese");
        QTest::newRow("stato") << u"vomar_preventivi"_s << u"modifica"_s
                               << json(R"({"stato": "inviato"})")
                               << json(R"({"stato": "approvato"})")
                               << QStringList{u"Preventivo · Stato | Inviato | Approvato"_s};
        QTest::newRow("stato sconosciuto")
            << u"vomar_preventivi"_s << u"modifica"_s << json(R"({"stato": "bozza"})")
            << json(R"({"stato": "archiviato"})")
            << QStringList{u"Preventivo · Stato | Bozza | archiviato"_s};
        // The new amount arrives as the text "14" and still has to be written as money; the euro
        // sign follows a non-breaking space.
        QTest::newRow("denaro, anche scritto come testo")
            << u"vomar_preventivo_voci"_s << u"modifica"_s
            << json(R"({"costo_unitario_materiale": 1234.5})")
            << json(R"({"costo_unitario_materiale": "14"})")
            << QStringList{
                   u"Voce «Scavo» · Costo unitario materiale | 1.234,50\u00a0€ | 14,00\u00a0€"_s};
        // QJsonObject keeps its keys sorted, which would put aliquota_iva first, so the expected
        // order has to come from elsewhere than the JSON.
        QTest::newRow("sconto e aliquota, nell'ordine del modulo")
            << u"vomar_preventivi"_s << u"modifica"_s
            << json(R"({"aliquota_iva": 22, "sconto_percentuale": 0})")
            << json(R"({"aliquota_iva": 10, "sconto_percentuale": 5.5})")
            << QStringList{u"Preventivo · Sconto | 0% | 5,5%"_s,
                           u"Preventivo · Aliquota IVA | 22% | 10%"_s};
        QTest::newRow("data") << u"vomar_preventivi"_s << u"modifica"_s
                              << json(R"({"data_validita": "2026-04-01"})")
                              << json(R"({"data_validita": "2026-04-30"})")
                              << QStringList{u"Preventivo · Validità | 01/04/2026 | 30/04/2026"_s};
        QTest::newRow("da nulla a un valore")
            << u"vomar_preventivi"_s << u"modifica"_s << json(R"({"note": null})")
            << json(R"({"note": "Da confermare"})")
            << QStringList{u"Preventivo · Note | \u2014 | Da confermare"_s};
        QTest::newRow("quantità e unità")
            << u"vomar_preventivo_voci"_s << u"modifica"_s
            << json(R"({"quantita": 86, "unita_misura": "mq"})")
            << json(R"({"quantita": 90.25, "unita_misura": "ml"})")
            << QStringList{u"Voce «Scavo» · Unità di misura | m² | m"_s,
                           u"Voce «Scavo» · Quantità | 86 | 90,25"_s};
        // A column without a label gets one from its name: underscores become spaces and the first
        // letter is capitalised.
        QTest::newRow("campo sconosciuto")
            << u"vomar_preventivi"_s << u"modifica"_s << json(R"({"campo_nuovo": 3})")
            << json(R"({"campo_nuovo": 4})") << QStringList{u"Preventivo · Campo nuovo | 3 | 4"_s};
        // modificato_il differs too but must give no line of its own.
        QTest::newRow("colonne di servizio ignorate")
            << u"vomar_contratti"_s << u"modifica"_s
            << json(R"({"data_firma": null, "modificato_il": "2026-03-01T10:00:00+00:00"})")
            << json(R"({"data_firma": "2026-03-12", "modificato_il": "2026-03-12T10:00:00+00:00"})")
            << QStringList{u"Contratto · Data di firma | \u2014 | 12/03/2026"_s};
        // An insertion gives a single line whatever the number of columns. The item is named from
        // the inserted data, although righe passes "Scavo" as the current description for this id.
        QTest::newRow("voce aggiunta")
            << u"vomar_preventivo_voci"_s << u"inserimento"_s << QJsonObject()
            << json(R"({"id": "pv-9", "descrizione": "Tinteggiatura pareti", "quantita": 40})")
            << QStringList{u"Voce aggiunta: Tinteggiatura pareti |  | "_s};
        // For a deletion the description comes from the old values, since the new ones are empty.
        QTest::newRow("voce eliminata")
            << u"vomar_preventivo_voci"_s << u"eliminazione"_s
            << json(R"({"id": "pv-9", "descrizione": "Scavo di sbancamento"})") << QJsonObject()
            << QStringList{u"Voce eliminata: Scavo di sbancamento |  | "_s};
        QTest::newRow("contratto creato")
            << u"vomar_contratti"_s << u"inserimento"_s << QJsonObject()
            << json(R"({"id": "con-1", "numero": "CONTR/2026/0003", "importo": 1000})")
            << QStringList{u"Contratto creato: CONTR/2026/0003 |  | "_s};
    }
    void righe()
    {
        QFETCH(QString, tabella);
        QFETCH(QString, operazione);
        QFETCH(QJsonObject, prima);
        QFETCH(QJsonObject, dopo);
        QFETCH(QStringList, attese);
        const ModificaRegistrata modifica{tabella, u"pv-1"_s,           operazione, prima,
                                          dopo,    u"Marta Ferraris"_s, QUANDO};
        // The second argument maps an id to the item's current description; that is where «Scavo»
        // in the expected texts comes from.
        const auto righe = righeCronologia({modifica}, {{u"pv-1"_s, u"Scavo"_s}});
        QCOMPARE(testi(righe), attese);
        for (const auto& riga : righe) {
            // 13:05 UTC is 14:05 in Rome in March, before the change of time.
            QCOMPARE(riga.quando, u"12/03/2026 alle 14:05"_s);
            QCOMPARE(riga.chi, u"Marta Ferraris"_s);
        }
    }

    // A changed item without a current description is named by the newest one the history
    // holds; with none, by the table alone. No author reads as a dash.
    void nomeDellaVoce()
    {
        // Newest first: the renaming of pv-7 stands before its insertion, so "Nuova" wins over
        // "Vecchia" even for the quantity line above the renaming. pv-8 has no description
        // anywhere in the list.
        const QList<ModificaRegistrata> modifiche{
            {u"vomar_preventivo_voci"_s, u"pv-7"_s, u"modifica"_s, json(R"({"quantita": 1})"),
             json(R"({"quantita": 2})"), std::nullopt, QUANDO},
            {u"vomar_preventivo_voci"_s, u"pv-8"_s, u"modifica"_s, json(R"({"quantita": 1})"),
             json(R"({"quantita": 2})"), u"Paolo Gualeni"_s, QUANDO},
            {u"vomar_preventivo_voci"_s, u"pv-7"_s, u"modifica"_s,
             json(R"({"descrizione": "Vecchia"})"), json(R"({"descrizione": "Nuova"})"),
             u"Paolo Gualeni"_s, QUANDO},
            {u"vomar_preventivo_voci"_s, u"pv-7"_s, u"inserimento"_s, QJsonObject(),
             json(R"({"descrizione": "Vecchia"})"), u"Paolo Gualeni"_s, QUANDO},
        };
        // Without the map of current descriptions the list itself is the source of names.
        const auto righe = righeCronologia(modifiche);
        QCOMPARE(testi(righe),
                 (QStringList{u"Voce «Nuova» · Quantità | 1 | 2"_s, u"Voce · Quantità | 1 | 2"_s,
                              u"Voce «Nuova» · Descrizione | Vecchia | Nuova"_s,
                              u"Voce aggiunta: Vecchia |  | "_s}));
        QCOMPARE(righe.first().chi, u"\u2014"_s);
        QCOMPARE(righe.at(1).chi, u"Paolo Gualeni"_s);
    }

    void nomi_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("sconto") << u"sconto_percentuale"_s << u"Sconto"_s;
        QTest::newRow("quantità") << u"quantita"_s << u"Quantità"_s;
        QTest::newRow("stato") << u"stato"_s << u"Stato"_s;
        // Leading underscores are dropped before the first letter is capitalised.
        QTest::newRow("sconosciuto") << u"__altro_campo"_s << u"Altro campo"_s;
    }
    void nomi()
    {
        QFETCH(QString, campo);
        QFETCH(QString, atteso);
        QCOMPARE(nomeCampo(campo), atteso);
    }
};

ORVEK_TEST(TestCronologia)

#include "tst_cronologia.moc"

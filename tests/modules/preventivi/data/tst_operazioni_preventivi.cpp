/*
 * Checks the text of the GraphQL documents that the quotes module declares. A table pairs
 * documents with the operation name, kind, variable list and root fields expected of them, and a
 * shared helper receives the rows together with the list from operazioniPreventivi(). Two further
 * tests join that list with those of three other modules, because unique names and one fixed order
 * of quote items are rules for the whole application, not for one module.
 */
#include "modules/anagrafica/data/operazioni.h"
#include "modules/cantieri/data/operazioni.h"
#include "modules/dashboard/data/operazioni.h"
#include "modules/preventivi/data/operazioni.h"
#include "support/documenti_graphql.h"
#include "support/registro_test.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace orvek;
using namespace Qt::StringLiterals;
using namespace orvek::preventivi;
using namespace orvek::test;

class TestOperazioniPreventivi : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Names, variables and root aliases as the screens and the demonstration backend know them.
    void documento_data()
    {
        // The columns have to exist before the first newRow(). The values streamed into a row
        // follow one order: source, operation name, kind, variable declaration, and root fields
        // written as "alias: field".
        colonneDocumento();

        const QString query = QStringLiteral("query");
        const QString mutation = QStringLiteral("mutation");
        QTest::newRow("ELENCO_PREVENTIVI") << ELENCO_PREVENTIVI << "ElencoPreventivi" << query << ""
                                           << QStringList{u"preventivi: vomar_preventivi"_s};
        QTest::newRow("DETTAGLIO_PREVENTIVO")
            << DETTAGLIO_PREVENTIVO << "DettaglioPreventivo" << query << "$id: uuid!"
            << QStringList{u"preventivo: vomar_preventivi_by_pk"_s};
        QTest::newRow("ELENCO_LISTINO") << ELENCO_LISTINO << "ElencoListino" << query << ""
                                        << QStringList{u"listino: vomar_listino_voci"_s};
        QTest::newRow("CAMBIA_STATO_PREVENTIVO")
            << CAMBIA_STATO_PREVENTIVO << "CambiaStatoPreventivo" << mutation
            << "$id: uuid!, $stato: String!"
            << QStringList{u"preventivo: update_vomar_preventivi_by_pk"_s};
        QTest::newRow("AGGIUNGI_VOCE") << AGGIUNGI_VOCE << "AggiungiVoce" << mutation
                                       << "$voce: vomar_preventivo_voci_insert_input!"
                                       << QStringList{u"voce: insert_vomar_preventivo_voci_one"_s};
        QTest::newRow("AGGIORNA_VOCE")
            << AGGIORNA_VOCE << "AggiornaVoce" << mutation
            << "$id: uuid!, $modifiche: vomar_preventivo_voci_set_input!"
            << QStringList{u"voce: update_vomar_preventivo_voci_by_pk"_s};
        QTest::newRow("ELIMINA_VOCE") << ELIMINA_VOCE << "EliminaVoce" << mutation << "$id: uuid!"
                                      << QStringList{u"voce: delete_vomar_preventivo_voci_by_pk"_s};
        QTest::newRow("AGGIORNA_PARAMETRI")
            << AGGIORNA_PARAMETRI << "AggiornaParametri" << mutation
            << "$id: uuid!, $modifiche: vomar_preventivi_set_input!"
            << QStringList{u"preventivo: update_vomar_preventivi_by_pk"_s};
        QTest::newRow("CREA_CONTRATTO") << CREA_CONTRATTO << "CreaContratto" << mutation
                                        << "$contratto: vomar_contratti_insert_input!"
                                        << QStringList{u"contratto: insert_vomar_contratti_one"_s};
        // One request reads the numbers of both quotes and contracts, so this row has two root
        // fields where the others have one.
        QTest::newRow("NUMERI_ESISTENTI")
            << NUMERI_ESISTENTI << "NumeriEsistenti" << query << ""
            << QStringList{u"preventivi: vomar_preventivi"_s, u"contratti: vomar_contratti"_s};
        QTest::newRow("CREA_PREVENTIVO")
            << CREA_PREVENTIVO << "CreaPreventivo" << mutation
            << "$preventivo: vomar_preventivi_insert_input!"
            << QStringList{u"preventivo: insert_vomar_preventivi_one"_s};
        QTest::newRow("DUPLICA_PREVENTIVO")
            << DUPLICA_PREVENTIVO << "DuplicaPreventivo" << mutation
            << "$origineId: uuid!, $numero: String!, $oggetto: String!, $data_emissione: date!"
            << QStringList{u"preventivo: vomar_duplica_preventivo"_s};
        QTest::newRow("ELIMINA_PREVENTIVO")
            << ELIMINA_PREVENTIVO << "EliminaPreventivo" << mutation << "$id: uuid!"
            << QStringList{u"preventivo: delete_vomar_preventivi_by_pk"_s};
        QTest::newRow("ELENCO_CONTRATTI") << ELENCO_CONTRATTI << "ElencoContratti" << query << ""
                                          << QStringList{u"contratti: vomar_contratti"_s};
    }

    // Qt Test runs documento_data() first and then calls this slot once per row, so the helper
    // works on whichever row is current.
    void documento() { verificaDocumento(operazioniPreventivi()); }

    void elencoSenzaDoppioni() { verificaElencoSenzaDoppioni(operazioniPreventivi(), 15); }

    // The backend answers by name alone: across the three modules no two documents may share
    // one.
    void tuttiIModuli()
    {
        // Four lists are joined here, so adding or removing an operation in one of these modules
        // changes the totals checked at the end of the slot.
        const QList<TypedQuery> tutte = operazioniPreventivi() + cantieri::operazioniCantieri() +
                                        anagrafica::operazioniAnagrafica() +
                                        dashboard::operazioniDashboard();
        QSet<QString> nomi;
        int query = 0;
        int mutation = 0;
        for (const auto& operazione : tutte) {
            // The lookup comes before the insertion, otherwise every name would already be found.
            // The macro leaves the slot at the first clash and prints the name concerned.
            QVERIFY2(!nomi.contains(operazione.nome), qPrintable(operazione.nome));
            nomi.insert(operazione.nome);
            const QString tipo = tipoOperazione(operazione.source);
            // Each comparison adds 0 or 1, and a document of another kind adds to neither counter.
            // Since 16 + 31 = 47, the three totals can hold together only if every document is a
            // query or a mutation.
            query += tipo == u"query";
            mutation += tipo == u"mutation";
        }
        QCOMPARE(tutte.size(), 47);
        QCOMPARE(query, 16);
        QCOMPARE(mutation, 31);
    }

    // Items are read, summed and printed in one order: every document of every module that
    // reads a quote's items orders them by order key, then by id.
    void ordineDelleVoci()
    {
        const QList<TypedQuery> tutte = operazioniPreventivi() + cantieri::operazioniCantieri() +
                                        anagrafica::operazioniAnagrafica() +
                                        dashboard::operazioniDashboard();
        // Matches a field called exactly "voci" that opens a selection. The lookbehind rejects
        // longer names such as vomar_listino_voci, where "_" comes before "voci". Group 1 takes
        // the optional arguments up to the first closing parenthesis.
        static const QRegularExpression VOCI(u"(?<![\\w:])voci\\s*(\\([^)]*\\))?\\s*\\{"_s);
        int letture = 0;
        for (const auto& operazione : tutte) {
            auto trovate = VOCI.globalMatch(operazione.source);
            while (trovate.hasNext()) {
                const auto voci = trovate.next();
                ++letture;
                // Without arguments group 1 is empty and the check fails, so leaving out the
                // ordering is caught as well as a different one. The comparison is literal: other
                // spacing inside the parentheses fails too.
                QVERIFY2(voci.captured(1) == u"(order_by: [{ ordine: asc }, { id: asc }])"_s,
                         qPrintable(operazione.nome + u": "_s + voci.captured(0)));
            }
        }
        // Keeps the loop from passing because nothing matched. A second document that reads the
        // items needs this count raised, even when its ordering is right.
        QCOMPARE(letture, 1);
    }
};

ORVEK_TEST(TestOperazioniPreventivi)
#include "tst_operazioni_preventivi.moc"

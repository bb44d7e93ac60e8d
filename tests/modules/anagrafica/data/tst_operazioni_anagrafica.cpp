/*
 * Compares the GraphQL documents of the anagrafica module with tables written out by hand. Qt Test
 * runs each slot once for every row that the slot with the same name plus _data has added. The
 * rows hold what is expected, while the comparisons are left to shared helpers, which also receive
 * the module's list of operations. A changed name, variable or alias therefore has to be changed
 * here too.
 */
#include "modules/anagrafica/data/operazioni.h"
#include "support/documenti_graphql.h"
#include "support/registro_test.h"

#include <QTest>

using namespace orvek;
using namespace orvek::anagrafica;
using namespace orvek::test;
using namespace Qt::StringLiterals;

// Q_OBJECT in a .cpp file needs the generated .moc included at the end of that same file, after
// the class; without it the class does not link.
class TestOperazioniAnagrafica : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Names, variables and root aliases as the screens and the demonstration backend know them.
    void documento_data()
    {
        // Declares the columns, which must exist before the first row is added. Each row then
        // streams its values in that order: document, operation name, operation type, variables,
        // root aliases.
        colonneDocumento();

        const QString query = u"query"_s;
        const QString mutation = u"mutation"_s;
        // One request carries two roots. The word before each colon is the key under which the
        // answer arrives, so the code that reads the answer depends on it as much as on the table
        // name.
        QTest::newRow("ELENCO_PERSONALE") << ELENCO_PERSONALE << "ElencoPersonale" << query << ""
                                          << QStringList{u"dipendenti: vomar_dipendenti"_s,
                                                         u"subappaltatori: vomar_subappaltatori"_s};
        QTest::newRow("ELENCO_CLIENTI") << ELENCO_CLIENTI << "ElencoClienti" << query << ""
                                        << QStringList{u"clienti: vomar_clienti"_s};
        QTest::newRow("CREA_CLIENTE")
            << CREA_CLIENTE << "CreaCliente" << mutation << "$cliente: vomar_clienti_insert_input!"
            << QStringList{u"cliente: insert_vomar_clienti_one"_s};
        QTest::newRow("CREA_DIPENDENTE")
            << CREA_DIPENDENTE << "CreaDipendente" << mutation
            << "$dipendente: vomar_dipendenti_insert_input!"
            << QStringList{u"dipendente: insert_vomar_dipendenti_one"_s};
        // An update takes the key and the changes as two separate variables, both mandatory, while
        // an insert takes one object.
        QTest::newRow("AGGIORNA_DIPENDENTE")
            << AGGIORNA_DIPENDENTE << "AggiornaDipendente" << mutation
            << "$id: uuid!, $modifiche: vomar_dipendenti_set_input!"
            << QStringList{u"dipendente: update_vomar_dipendenti_by_pk"_s};
        QTest::newRow("CREA_SUBAPPALTATORE")
            << CREA_SUBAPPALTATORE << "CreaSubappaltatore" << mutation
            << "$subappaltatore: vomar_subappaltatori_insert_input!"
            << QStringList{u"subappaltatore: insert_vomar_subappaltatori_one"_s};
        QTest::newRow("AGGIORNA_SUBAPPALTATORE")
            << AGGIORNA_SUBAPPALTATORE << "AggiornaSubappaltatore" << mutation
            << "$id: uuid!, $modifiche: vomar_subappaltatori_set_input!"
            << QStringList{u"subappaltatore: update_vomar_subappaltatori_by_pk"_s};
        QTest::newRow("CREA_DOCUMENTO") << CREA_DOCUMENTO << "CreaDocumento" << mutation
                                        << "$documento: vomar_documenti_insert_input!"
                                        << QStringList{u"documento: insert_vomar_documenti_one"_s};
        QTest::newRow("AGGIORNA_DOCUMENTO")
            << AGGIORNA_DOCUMENTO << "AggiornaDocumento" << mutation
            << "$id: uuid!, $modifiche: vomar_documenti_set_input!"
            << QStringList{u"documento: update_vomar_documenti_by_pk"_s};
        // A delete needs only the key, so there is no input object among its variables.
        QTest::newRow("ELIMINA_DOCUMENTO")
            << ELIMINA_DOCUMENTO << "EliminaDocumento" << mutation << "$id: uuid!"
            << QStringList{u"documento: delete_vomar_documenti_by_pk"_s};
    }

    // Runs once per row above; the row supplies the expectations and the argument supplies the
    // module's whole list.
    void documento() { verificaDocumento(operazioniAnagrafica()); }

    // The foreman's token reads and writes no hourly cost.
    void formaCapocantiere_data()
    {
        // Each row here pairs a full document with its foreman form and names the field that sets
        // the two apart.
        colonneFormaCapocantiere();
        const QString costo = u"costo_orario"_s;
        // These three are the operations with a foreman form: the list that reads the cost, and
        // the insert and update that write it.
        QTest::newRow("ELENCO_PERSONALE")
            << ELENCO_PERSONALE << ELENCO_PERSONALE_CAPOCANTIERE << costo;
        QTest::newRow("CREA_DIPENDENTE")
            << CREA_DIPENDENTE << CREA_DIPENDENTE_CAPOCANTIERE << costo;
        QTest::newRow("AGGIORNA_DIPENDENTE")
            << AGGIORNA_DIPENDENTE << AGGIORNA_DIPENDENTE_CAPOCANTIERE << costo;
    }
    void formaCapocantiere() { verificaFormaCapocantiere(operazioniAnagrafica()); }

    // The ten documents of the first table and the three foreman forms make 13. Adding or removing
    // an operation in the module means changing this number as well.
    void elencoSenzaDoppioni() { verificaElencoSenzaDoppioni(operazioniAnagrafica(), 13); }
};

ORVEK_TEST(TestOperazioniAnagrafica)
#include "tst_operazioni_anagrafica.moc"

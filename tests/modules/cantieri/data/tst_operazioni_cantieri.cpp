/*
 * Holds the GraphQL documents of the site module to a table of what they are expected to declare.
 * Each row pairs a document constant with its operation name, kind, variables and aliased root
 * field, and a second table pairs office documents with their foreman variants. The comparing is
 * left to shared helpers, which receive the list from operazioniCantieri() together with the
 * current row. Adding or renaming an operation therefore means touching the tables and the count
 * at the end.
 */
#include "modules/cantieri/data/operazioni.h"
#include "support/documenti_graphql.h"
#include "support/registro_test.h"

#include <QTest>

using namespace orvek;
using namespace orvek::cantieri;
using namespace orvek::test;
using namespace Qt::StringLiterals;

class TestOperazioniCantieri : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Names, variables and root aliases as the screens and the demonstration backend know them.
    void documento_data()
    {
        // Declares the columns, so it has to run before the first row. The values that follow are
        // streamed in its order: document, name, kind, variables, root fields.
        colonneDocumento();

        const QString query = u"query"_s;
        const QString mutation = u"mutation"_s;
        QTest::newRow("ELENCO_CANTIERI") << ELENCO_CANTIERI << "ElencoCantieri" << query << ""
                                         << QStringList{u"cantieri: vomar_cantieri"_s};
        // The word before the colon is the key under which the answer arrives, and the reading
        // code looks for `cantiere`, so an alias changed on one side alone would make the site
        // seem absent.
        QTest::newRow("DETTAGLIO_CANTIERE")
            << DETTAGLIO_CANTIERE << "DettaglioCantiere" << query << "$id: uuid!"
            << QStringList{u"cantiere: vomar_cantieri_by_pk"_s};
        // The offset is a required variable, so a request for the first page has to send 0 as
        // well.
        QTest::newRow("GIORNALE_CANTIERE") << GIORNALE_CANTIERE << "GiornaleCantiere" << query
                                           << "$cantiereId: uuid!, $offset: Int!"
                                           << QStringList{u"giornale: vomar_giornale_lavori"_s};
        // Status and position travel together, because a card dropped in another column changes
        // both. The numeric type leaves room for positions such as 2500.5.
        QTest::newRow("SPOSTA_LAVORAZIONE")
            << SPOSTA_LAVORAZIONE << "SpostaLavorazione" << mutation
            << "$id: uuid!, $stato: String!, $ordine: numeric!"
            << QStringList{u"lavorazione: update_vomar_lavorazioni_by_pk"_s};
        // An insert takes the whole record as one variable, so a new field needs no change to this
        // signature.
        QTest::newRow("CREA_LAVORAZIONE")
            << CREA_LAVORAZIONE << "CreaLavorazione" << mutation
            << "$lavorazione: vomar_lavorazioni_insert_input!"
            << QStringList{u"lavorazione: insert_vomar_lavorazioni_one"_s};
        // An update keeps the id apart from the set of changes, which lets the caller send just
        // the fields it means to touch.
        QTest::newRow("AGGIORNA_LAVORAZIONE")
            << AGGIORNA_LAVORAZIONE << "AggiornaLavorazione" << mutation
            << "$id: uuid!, $modifiche: vomar_lavorazioni_set_input!"
            << QStringList{u"lavorazione: update_vomar_lavorazioni_by_pk"_s};
        QTest::newRow("ELIMINA_LAVORAZIONE")
            << ELIMINA_LAVORAZIONE << "EliminaLavorazione" << mutation << "$id: uuid!"
            << QStringList{u"lavorazione: delete_vomar_lavorazioni_by_pk"_s};
        QTest::newRow("CREA_CANTIERE") << CREA_CANTIERE << "CreaCantiere" << mutation
                                       << "$cantiere: vomar_cantieri_insert_input!"
                                       << QStringList{u"cantiere: insert_vomar_cantieri_one"_s};
        QTest::newRow("AGGIORNA_CANTIERE")
            << AGGIORNA_CANTIERE << "AggiornaCantiere" << mutation
            << "$id: uuid!, $modifiche: vomar_cantieri_set_input!"
            << QStringList{u"cantiere: update_vomar_cantieri_by_pk"_s};
        QTest::newRow("CREA_VOCE_GIORNALE")
            << CREA_VOCE_GIORNALE << "CreaVoceGiornale" << mutation
            << "$voce: vomar_giornale_lavori_insert_input!"
            << QStringList{u"voce: insert_vomar_giornale_lavori_one"_s};
        QTest::newRow("AGGIUNGI_ALLEGATO")
            << AGGIUNGI_ALLEGATO << "AggiungiAllegato" << mutation
            << "$allegato: vomar_giornale_allegati_insert_input!"
            << QStringList{u"allegato: insert_vomar_giornale_allegati_one"_s};
        QTest::newRow("ELIMINA_ALLEGATO")
            << ELIMINA_ALLEGATO << "EliminaAllegato" << mutation << "$id: uuid!"
            << QStringList{u"allegato: delete_vomar_giornale_allegati_by_pk"_s};
        // Adding a person creates a membership row, and the removal below takes the id of that
        // row, not the id of the employee.
        QTest::newRow("AGGIUNGI_SQUADRA")
            << AGGIUNGI_SQUADRA << "AggiungiSquadra" << mutation
            << "$membro: vomar_cantiere_squadra_insert_input!"
            << QStringList{u"membro: insert_vomar_cantiere_squadra_one"_s};
        QTest::newRow("RIMUOVI_SQUADRA")
            << RIMUOVI_SQUADRA << "RimuoviSquadra" << mutation << "$id: uuid!"
            << QStringList{u"membro: delete_vomar_cantiere_squadra_by_pk"_s};
    }

    void documento() { verificaDocumento(operazioniCantieri()); }

    // The foreman's token reads and writes no contract amount.
    void formaCapocantiere_data()
    {
        // Here the order is the office document, its foreman variant, and then the field that
        // separates the two.
        colonneFormaCapocantiere();
        const QString importo = u"importo_contrattuale"_s;
        QTest::newRow("ELENCO_CANTIERI")
            << ELENCO_CANTIERI << ELENCO_CANTIERI_CAPOCANTIERE << importo;
        QTest::newRow("DETTAGLIO_CANTIERE")
            << DETTAGLIO_CANTIERE << DETTAGLIO_CANTIERE_CAPOCANTIERE << importo;
        QTest::newRow("AGGIORNA_CANTIERE")
            << AGGIORNA_CANTIERE << AGGIORNA_CANTIERE_CAPOCANTIERE << importo;
    }
    void formaCapocantiere() { verificaFormaCapocantiere(operazioniCantieri()); }

    // The 17 is made of the fourteen documents in documento_data() and the three foreman variants
    // in formaCapocantiere_data().
    void elencoSenzaDoppioni() { verificaElencoSenzaDoppioni(operazioniCantieri(), 17); }
};

ORVEK_TEST(TestOperazioniCantieri)
#include "tst_operazioni_cantieri.moc"

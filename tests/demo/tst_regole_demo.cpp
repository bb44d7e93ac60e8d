// The rules the firm's database holds, kept by the demonstration backend with the engine's texts
// and codes: the quote lifecycle, approved quotes and their items, deletions, contracts, numbers,
// and the one order of a quote's items.
#include "banco_demo.h"
#include "demo/store_demo.h"
#include "modules/preventivi/domain/calcolo.h"
#include "support/registro_test.h"

#include <QTest>

#include <functional>

using namespace orvek;
using namespace orvek::test;
using namespace Qt::StringLiterals;

namespace {

// A change to the dataset before the call.
using Preparazione = std::function<void(demo::StoreDemo&)>;

// Filled by rifiutoDi from one GraphQL error: `messaggio` and `codice` are the engine's side,
// `testo` and `regola` what the program makes of them. A default one, with four empty strings,
// stands for success, so callers test `messaggio` for emptiness.
struct Rifiuto {
    QString messaggio;
    QString codice;
    QString testo;
    QString regola;
};

// The refusal of a call as the program reads it, or an empty one when the call succeeds.
Rifiuto rifiutoDi(BancoDemo& banco, const QString& operazione, const QJsonObject& variabili)
{
    // Just GraphQLRequestError counts as a refusal. Anything else thrown by the call passes
    // through and fails the test instead of being read as a rule at work.
    try {
        banco.chiedi(operazione, variabili);
    } catch (const GraphQLRequestError& e) {
        // The code comes from the first error alone, so the exception must carry at least one;
        // further errors in the same answer are not looked at.
        return {e.messaggio(), e.errors().first()[u"extensions"][u"code"].toString(),
                e.messaggioUtente(), e.codiceRifiuto()};
    }
    return {};
}

// Returns a reference into the list itself, so callers can edit the record in place. Use it at
// once: adding or removing records may leave it dangling.
QJsonObject& perId(QList<QJsonObject>& lista, const QString& id)
{
    for (auto& record : lista) {
        if (record.value(u"id").toString() == id)
            return record;
    }
    // Ends the whole test program, since a missing id means the dataset and the tests no longer
    // agree and there is no record to return.
    qFatal("record %s assente", qPrintable(id));
}

// Writes the state straight into the record, past the backend's lifecycle rules, so a test can
// start from any state without walking the permitted transitions.
Preparazione stato(const QString& preventivo, const QString& valore)
{
    // Both strings are captured by value because the function runs later, in the test slot, when
    // the arguments of the data slot are gone.
    return [preventivo, valore](demo::StoreDemo& s) {
        perId(s.preventivi, preventivo).insert(u"stato", valore);
    };
}

// A function that does nothing, not an empty std::function: the test slots call the preparation
// without checking it, and calling an empty one throws std::bad_function_call.
const Preparazione NIENTE = [](demo::StoreDemo&) {};

// Builds the engine's message for a rule. With contratto_importo it starts "Check constraint
// violation. orvek:contratto_importo: " and the sentence follows. The rifiuti slot cuts the code
// back out between the first two colons, so the punctuation here matters.
QString regola(const QString& codice, const QString& frase)
{
    // The two-argument form of arg fills both places in one pass, so a percent sign and digit
    // inside the first text would not be taken for a placeholder.
    return u"Check constraint violation. orvek:%1: %2"_s.arg(codice, frase);
}

// The constraint's name is itself the Italian sentence without its full stop; the rows expect the
// program to show that name with the stop added.
QString duplicato(const QString& vincolo)
{
    return u"Uniqueness violation. duplicate key value violates unique constraint \"%1\""_s.arg(
        vincolo);
}

// The message of a plain table constraint. It has no " orvek:" part, so rifiuti expects an empty
// `regola` for it, even though it opens with the same words as a rule's message.
QString vincolo(const QString& tabella, const QString& nome)
{
    return u"Check constraint violation. new row for relation \"%1\" violates check constraint "
           u"\"%2\""_s.arg(tabella, nome);
}

const QString APPROVATO = u"Un preventivo approvato non si può modificare."_s;
const QString VOCI_APPROVATE = u"Le voci di un preventivo approvato non si possono modificare."_s;

// A contract for pre-2 once approved: its customer and site, a positive amount.
QJsonObject contrattoPre2(const QJsonObject& cambi = {})
{
    // These values satisfy every contract rule once pre-2 is approved, so a row that overrides one
    // field breaks one rule. If the defaults stop matching pre-2, many rows fail for the wrong
    // reason.
    QJsonObject c{{u"numero"_s, u"CONTR/2026/0003"_s},
                  {u"preventivo_id"_s, u"pre-2"_s},
                  {u"cliente_id"_s, u"cli-1"_s},
                  {u"cantiere_id"_s, u"can-1"_s},
                  {u"importo"_s, 1000},
                  {u"data_firma"_s, u"2026-03-20"_s}};
    // insert replaces a key already present, so `cambi` can alter a field or set it to null, but
    // it cannot leave one out.
    for (auto it = cambi.begin(); it != cambi.end(); ++it)
        c.insert(it.key(), it.value());
    return QJsonObject{{u"contratto"_s, c}};
}

// Gives the complete variables of AggiungiVoce, with the item under `voce`. Labour hours stay at
// 0, so quantity and material cost are the figures that vary between items.
QJsonObject voce(const QString& preventivo, const QString& id, int ordine, double quantita,
                 double costo)
{
    return QJsonObject{{u"voce"_s, QJsonObject{{u"id"_s, id},
                                               {u"preventivo_id"_s, preventivo},
                                               {u"ordine"_s, ordine},
                                               {u"descrizione"_s, u"Fornitura"_s},
                                               {u"unita_misura"_s, u"mq"_s},
                                               {u"quantita"_s, quantita},
                                               {u"costo_unitario_materiale"_s, costo},
                                               {u"ore_manodopera_unitarie"_s, 0}}}};
}

} // namespace

// Tests come in pairs: Qt Test runs the slot ending in _data first, then calls its partner once
// for each row. Each run builds its own BancoDemo, and preparations edit that store directly
// before the call under test.
class TestRegoleDemo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every refusal: the engine's whole text and code, the sentence the program shows, the
    // stable code, and nothing of the store changed. `testo` empty: the call goes through.
    void rifiuti_data()
    {
        // Qt Test checks the type of each streamed value against its column and QFETCH finds
        // columns by name, so types, names and order here must agree with the rows and with
        // rifiuti.
        QTest::addColumn<Preparazione>("preparazione");
        QTest::addColumn<QString>("operazione");
        QTest::addColumn<QJsonObject>("variabili");
        QTest::addColumn<QString>("messaggio");
        QTest::addColumn<QString>("codice");
        QTest::addColumn<QString>("testo");

        // Covers refusals where message, code and shown sentence all follow from the rule. Its
        // `codice` is the rule's stable code, not the column of that name, which is
        // permission-error for each of these rows. Taking `p` as a Preparazione also turns bare
        // lambdas into the type the column demands.
        const auto rifiutoRegola = [](const char* nome, Preparazione p, const QString& op,
                                      const QJsonObject& v, const QString& codice,
                                      const QString& frase) {
            QTest::newRow(nome) << p << op << v << regola(codice, frase) << u"permission-error"_s
                                << frase;
        };

        // The lifecycle.
        const auto cambio = [](const char* id, const char* nuovo) {
            return QJsonObject{{u"id"_s, QString::fromLatin1(id)},
                               {u"stato"_s, QString::fromLatin1(nuovo)}};
        };
        rifiutoRegola("bozza verso approvato", NIENTE, u"CambiaStatoPreventivo"_s,
                      cambio("pre-3", "approvato"), u"transizione_non_ammessa"_s,
                      u"Un preventivo «Bozza» non può passare a «Approvato»."_s);
        rifiutoRegola("rifiutato verso inviato", NIENTE, u"CambiaStatoPreventivo"_s,
                      cambio("pre-4", "inviato"), u"transizione_non_ammessa"_s,
                      u"Un preventivo «Rifiutato» non può passare a «Inviato»."_s);
        // The dataset's pre-4 is rejected, as the row above shows, so the expired state has to be
        // written in first.
        rifiutoRegola("scaduto verso approvato", stato(u"pre-4"_s, u"scaduto"_s),
                      u"CambiaStatoPreventivo"_s, cambio("pre-4", "approvato"),
                      u"transizione_non_ammessa"_s,
                      u"Un preventivo «Scaduto» non può passare a «Approvato»."_s);
        // A state outside the known set is refused as a transition too. Having no label, it
        // appears in the sentence as it was sent, in lower case, while the current state keeps its
        // label «Inviato».
        rifiutoRegola("stato sconosciuto", NIENTE, u"CambiaStatoPreventivo"_s,
                      cambio("pre-2", "archiviato"), u"transizione_non_ammessa"_s,
                      u"Un preventivo «Inviato» non può passare a «archiviato»."_s);
        // Leaving the approved state is answered by the approved-quote rule, not by the transition
        // rule. The backend must test for approval first, or this text changes.
        rifiutoRegola("approvato verso bozza", NIENTE, u"CambiaStatoPreventivo"_s,
                      cambio("pre-1", "bozza"), u"preventivo_approvato"_s, APPROVATO);
        // The state can also arrive among the changes of AggiornaParametri. The same transition
        // rule has to hold there, otherwise that operation would be a way round
        // CambiaStatoPreventivo.
        rifiutoRegola("stato nei parametri", NIENTE, u"AggiornaParametri"_s,
                      json(R"({"id": "pre-3", "modifiche": {"stato": "rifiutato"}})"),
                      u"transizione_non_ammessa"_s,
                      u"Un preventivo «Bozza» non può passare a «Rifiutato»."_s);

        // An approved quote and its items.
        rifiutoRegola("parametro di un approvato", NIENTE, u"AggiornaParametri"_s,
                      json(R"({"id": "pre-1", "modifiche": {"sconto_percentuale": 4}})"),
                      u"preventivo_approvato"_s, APPROVATO);
        rifiutoRegola("oggetto di un approvato", NIENTE, u"AggiornaParametri"_s,
                      json(R"({"id": "pre-1", "modifiche": {"oggetto": "Altro"}})"),
                      u"preventivo_approvato"_s, APPROVATO);
        rifiutoRegola("voce aggiunta a un approvato", NIENTE, u"AggiungiVoce"_s,
                      voce(u"pre-1"_s, u"pv-x"_s, 9, 1, 1), u"voci_preventivo_approvato"_s,
                      VOCI_APPROVATE);
        rifiutoRegola("voce di un approvato cambiata", NIENTE, u"AggiornaVoce"_s,
                      json(R"({"id": "pv-1", "modifiche": {"quantita": 700}})"),
                      u"voci_preventivo_approvato"_s, VOCI_APPROVATE);
        // Here the approved quote is the item's destination. Looking just at the quote that holds
        // the item before the change is not enough; the new `preventivo_id` has to be checked as
        // well.
        rifiutoRegola("voce spostata in un approvato", NIENTE, u"AggiornaVoce"_s,
                      json(R"({"id": "pv-5", "modifiche": {"preventivo_id": "pre-1"}})"),
                      u"voci_preventivo_approvato"_s, VOCI_APPROVATE);
        rifiutoRegola("voce di un approvato eliminata", NIENTE, u"EliminaVoce"_s,
                      json(R"({"id": "pv-2"})"), u"voci_preventivo_approvato"_s, VOCI_APPROVATE);

        // Deleting.
        for (const char* s : {"inviato", "approvato", "rifiutato", "scaduto"}) {
            // The temporary string behind qPrintable lives until the end of this whole call, and
            // newRow copies the name within it. Storing the pointer in a variable first would
            // leave it dangling.
            rifiutoRegola(qPrintable(u"elimina un "_s + QString::fromLatin1(s)),
                          stato(u"pre-3"_s, QString::fromLatin1(s)), u"EliminaPreventivo"_s,
                          json(R"({"id": "pre-3"})"), u"eliminazione_solo_bozza"_s,
                          u"Si può eliminare solo un preventivo in bozza."_s);
        }

        // Contracts: pre-2 approved is the valid case, each row breaks one rule.
        const Preparazione approvaPre2 = stato(u"pre-2"_s, u"approvato"_s);
        // pre-2 is left as sent, so the contract's otherwise valid fields cannot be what is
        // refused.
        rifiutoRegola("contratto da un inviato", NIENTE, u"CreaContratto"_s, contrattoPre2(),
                      u"contratto_non_approvato"_s,
                      u"Il contratto si può creare solo da un preventivo approvato."_s);
        // A quote that does not exist gets the same refusal as one not yet approved, rather than a
        // missing-record error.
        rifiutoRegola("contratto senza preventivo", NIENTE, u"CreaContratto"_s,
                      contrattoPre2({{u"preventivo_id"_s, u"pre-99"_s}}),
                      u"contratto_non_approvato"_s,
                      u"Il contratto si può creare solo da un preventivo approvato."_s);
        // The lambda holds its own copy of approvaPre2, because it runs after rifiuti_data has
        // returned and its locals are destroyed.
        rifiutoRegola(
            "contratto senza voci",
            [approvaPre2](demo::StoreDemo& s) {
                approvaPre2(s);
                s.preventivoVoci.removeIf(
                    [](const QJsonObject& v) { return v.value(u"preventivo_id") == u"pre-2"_s; });
            },
            u"CreaContratto"_s, contrattoPre2(), u"contratto_senza_voci"_s,
            u"Il preventivo non contiene voci di capitolato."_s);
        // The items stay but their quantities become 0, so the quote has items and still no
        // taxable amount. That separates this rule from the one about a quote without items.
        rifiutoRegola(
            "contratto con imponibile zero",
            [approvaPre2](demo::StoreDemo& s) {
                approvaPre2(s);
                for (auto& v : s.preventivoVoci) {
                    if (v.value(u"preventivo_id") == u"pre-2"_s)
                        v.insert(u"quantita", 0);
                }
            },
            u"CreaContratto"_s, contrattoPre2(), u"contratto_imponibile"_s,
            u"L'imponibile deve essere maggiore di zero."_s);
        rifiutoRegola("contratto di un altro committente", approvaPre2, u"CreaContratto"_s,
                      contrattoPre2({{u"cliente_id"_s, u"cli-2"_s}}), u"contratto_committente"_s,
                      u"Il committente del contratto deve essere quello del preventivo."_s);
        // The field is sent as an explicit null: a contract may not leave out the site when its
        // quote has one. The later row with pre-3 tests the opposite case.
        rifiutoRegola("contratto senza il cantiere del preventivo", approvaPre2, u"CreaContratto"_s,
                      contrattoPre2({{u"cantiere_id"_s, QJsonValue::Null}}),
                      u"contratto_cantiere"_s,
                      u"Il cantiere del contratto deve essere quello del preventivo."_s);
        rifiutoRegola("contratto su un altro cantiere", approvaPre2, u"CreaContratto"_s,
                      contrattoPre2({{u"cantiere_id"_s, u"can-2"_s}}), u"contratto_cantiere"_s,
                      u"Il cantiere del contratto deve essere quello del preventivo."_s);
        // pre-3 has no site, while contrattoPre2 still sends can-1. The customer is changed to
        // cli-4 along with the quote, so that the customer rule does not answer in place of the
        // site rule.
        rifiutoRegola(
            "contratto con cantiere, preventivo senza",
            [](demo::StoreDemo& s) { stato(u"pre-3"_s, u"approvato"_s)(s); }, u"CreaContratto"_s,
            contrattoPre2({{u"preventivo_id"_s, u"pre-3"_s}, {u"cliente_id"_s, u"cli-4"_s}}),
            u"contratto_cantiere"_s,
            u"Il cantiere del contratto deve essere quello del preventivo."_s);
        // Together with the next row this fixes the limit: 0 is refused just like -5, so the
        // amount must be strictly positive.
        rifiutoRegola("contratto a importo zero", approvaPre2, u"CreaContratto"_s,
                      contrattoPre2({{u"importo"_s, 0}}), u"contratto_importo"_s,
                      u"L'importo deve essere maggiore di zero."_s);
        rifiutoRegola("contratto a importo negativo", approvaPre2, u"CreaContratto"_s,
                      contrattoPre2({{u"importo"_s, -5}}), u"contratto_importo"_s,
                      u"L'importo deve essere maggiore di zero."_s);

        // Numbers: the shape, then the year and numeric value already used.
        const auto rifiutoVincolo = [](const char* nome, Preparazione p, const QString& op,
                                       const QJsonObject& v, const QString& messaggio,
                                       const QString& codice, const QString& testo) {
            // Message, code and sentence are given one by one here because the two kinds of
            // refusal differ: a wrong shape gives permission-error, a value already used gives
            // constraint-violation.
            QTest::newRow(nome) << p << op << v << messaggio << codice << testo;
        };
        // Serves both as the constraint's name inside the engine's message and, with a full stop
        // added, as the sentence shown to the user.
        const QString formaPreventivo = u"Il numero del preventivo va scritto PREV/aaaa/nnnn"_s;
        const auto preventivo = [](const char* numero) {
            return QJsonObject{
                {u"preventivo"_s, QJsonObject{{u"numero"_s, QString::fromLatin1(numero)},
                                              {u"cliente_id"_s, u"cli-1"_s},
                                              {u"oggetto"_s, u"Lavori"_s}}}};
        };
        rifiutoVincolo("numero di preventivo storto", NIENTE, u"CreaPreventivo"_s,
                       preventivo("PREV-2026-0009"),
                       vincolo(u"vomar_preventivi"_s, formaPreventivo), u"permission-error"_s,
                       formaPreventivo + u'.');
        // The separators are right but the last part has three digits, where at least four are
        // needed.
        rifiutoVincolo("numero di preventivo corto", NIENTE, u"CreaPreventivo"_s,
                       preventivo("PREV/2026/009"), vincolo(u"vomar_preventivi"_s, formaPreventivo),
                       u"permission-error"_s, formaPreventivo + u'.');
        // Five digits pass the shape check, so uniqueness decides. It compares the year and the
        // numeric value: 00007 counts as 7, already used in 2026. Comparing the texts would let it
        // through.
        rifiutoVincolo("numero di preventivo usato, con più zeri", NIENTE, u"CreaPreventivo"_s,
                       preventivo("PREV/2026/00007"),
                       duplicato(u"Numero di preventivo già usato"_s), u"constraint-violation"_s,
                       u"Numero di preventivo già usato."_s);
        // A copy takes its number from the caller, so duplicating must apply the same uniqueness
        // check as creating. Number 8 of 2026 is the one pre-3 holds.
        rifiutoVincolo(
            "numero usato dalla copia", NIENTE, u"DuplicaPreventivo"_s,
            json(
                R"({"origineId": "pre-2", "numero": "PREV/2026/0008", "oggetto": "X", "data_emissione": "2026-03-20"})"),
            duplicato(u"Numero di preventivo già usato"_s), u"constraint-violation"_s,
            u"Numero di preventivo già usato."_s);
        rifiutoVincolo("numero cambiato in uno usato", NIENTE, u"AggiornaParametri"_s,
                       json(R"({"id": "pre-3", "modifiche": {"numero": "PREV/2026/0004"}})"),
                       duplicato(u"Numero di preventivo già usato"_s), u"constraint-violation"_s,
                       u"Numero di preventivo già usato."_s);
        const QString formaContratto = u"Il numero del contratto va scritto CONTR/aaaa/nnnn"_s;
        rifiutoVincolo("numero di contratto storto", approvaPre2, u"CreaContratto"_s,
                       contrattoPre2({{u"numero"_s, u"C/2026/0003"_s}}),
                       vincolo(u"vomar_contratti"_s, formaContratto), u"permission-error"_s,
                       formaContratto + u'.');
        // Contracts follow the same comparison as quotes: 000002 has a valid shape and counts as
        // 2, which is taken in 2026.
        rifiutoVincolo("numero di contratto usato", approvaPre2, u"CreaContratto"_s,
                       contrattoPre2({{u"numero"_s, u"CONTR/2026/000002"_s}}),
                       duplicato(u"Numero di contratto già usato"_s), u"constraint-violation"_s,
                       u"Numero di contratto già usato."_s);
        // The number CONTR/2026/0003 is free, as the valid contract of this file uses it too. What
        // is refused is a second contract on pre-1.
        rifiutoVincolo(
            "secondo contratto dello stesso preventivo", NIENTE, u"CreaContratto"_s,
            json(
                R"({"contratto": {"numero": "CONTR/2026/0003", "preventivo_id": "pre-1", "cliente_id": "cli-2", "cantiere_id": "can-2", "importo": 5}})"),
            duplicato(u"Il preventivo ha già un contratto"_s), u"constraint-violation"_s,
            u"Il preventivo ha già un contratto."_s);
        const QString formaCantiere = u"Il codice del cantiere va scritto C-aaaa-nn"_s;
        rifiutoVincolo("codice di cantiere storto", NIENTE, u"CreaCantiere"_s,
                       json(R"({"cantiere": {"codice": "C-26-05", "denominazione": "Nuovo"}})"),
                       vincolo(u"vomar_cantieri"_s, formaCantiere), u"permission-error"_s,
                       formaCantiere + u'.');
        // Site codes accept more than two final digits, so C-2026-002 passes the shape and then
        // clashes as number 2 of 2026.
        rifiutoVincolo("codice di cantiere usato", NIENTE, u"CreaCantiere"_s,
                       json(R"({"cantiere": {"codice": "C-2026-002", "denominazione": "Altro"}})"),
                       duplicato(u"Codice di cantiere già usato"_s), u"constraint-violation"_s,
                       u"Codice di cantiere già usato."_s);
        // Changing a code goes through the same uniqueness check as creating a site, here against
        // number 3 of 2026.
        rifiutoVincolo("codice cambiato in uno usato", NIENTE, u"AggiornaCantiere"_s,
                       json(R"({"id": "can-1", "modifiche": {"codice": "C-2026-03"}})"),
                       duplicato(u"Codice di cantiere già usato"_s), u"constraint-violation"_s,
                       u"Codice di cantiere già usato."_s);
        rifiutoVincolo("codice cambiato in uno storto", NIENTE, u"AggiornaCantiere"_s,
                       json(R"({"id": "can-1", "modifiche": {"codice": "2026-01"}})"),
                       vincolo(u"vomar_cantieri"_s, formaCantiere), u"permission-error"_s,
                       formaCantiere + u'.');
    }
    void rifiuti()
    {
        QFETCH(Preparazione, preparazione);
        QFETCH(QString, operazione);
        QFETCH(QJsonObject, variabili);
        QFETCH(QString, messaggio);
        QFETCH(QString, codice);
        QFETCH(QString, testo);
        BancoDemo banco;
        preparazione(banco.store());
        // Taken after the preparation, so the edits that set up the case are not mistaken for
        // changes made by the refused call.
        const QJsonObject prima = istantanea(banco.store());
        // Compared apart from the records: a call that drew an id before being refused could leave
        // all records intact and still move the counter.
        const int contatore = banco.store().contatoreId;

        const Rifiuto r = rifiutoDi(banco, operazione, variabili);
        // If the call wrongly succeeds, `r` is empty and the test stops here, since no row expects
        // an empty message.
        QCOMPARE(r.messaggio, messaggio);
        QCOMPARE(r.codice, codice);
        QCOMPARE(r.testo, testo);
        // Section 1 is the text between the first and second colon. From "Check constraint
        // violation. orvek:contratto_importo: L'importo…" it gives contratto_importo, and colons
        // later in the sentence do no harm.
        const QString atteso = messaggio.section(u':', 1, 1);
        // Shape and uniqueness messages lack the " orvek:" mark, so for them the program must
        // report no rule code at all.
        QCOMPARE(r.regola, messaggio.contains(u" orvek:"_s) ? atteso : QString());
        QCOMPARE(istantanea(banco.store()), prima);
        QCOMPARE(banco.store().contatoreId, contatore);
    }

    // What the rules let through, and what it writes.
    void ammessi_data()
    {
        QTest::addColumn<Preparazione>("preparazione");
        QTest::addColumn<QString>("operazione");
        QTest::addColumn<QJsonObject>("variabili");
        // The quote pre-3 or pre-2 afterwards, as the store holds the named field.
        QTest::addColumn<QString>("preventivo");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QJsonValue>("valore");

        // Places pre-3 in the starting state directly, then asks for the new one through the
        // backend, so each transition is tested alone whatever state the dataset gives the quote.
        const auto cambio = [](const char* nome, const char* da, const char* a) {
            QTest::newRow(nome) << stato(u"pre-3"_s, QString::fromLatin1(da))
                                << u"CambiaStatoPreventivo"_s
                                << QJsonObject{{u"id"_s, u"pre-3"_s},
                                               {u"stato"_s, QString::fromLatin1(a)}}
                                << u"pre-3"_s << u"stato"_s << QJsonValue(QString::fromLatin1(a));
        };
        cambio("bozza verso inviato", "bozza", "inviato");
        cambio("inviato verso approvato", "inviato", "approvato");
        cambio("inviato verso rifiutato", "inviato", "rifiutato");
        cambio("inviato verso scaduto", "inviato", "scaduto");
        cambio("inviato verso bozza", "inviato", "bozza");
        cambio("rifiutato verso bozza", "rifiutato", "bozza");
        cambio("scaduto verso bozza", "scaduto", "bozza");
        cambio("bozza di nuovo", "bozza", "bozza");
        // Asking for the state a quote already has is accepted even when approved, whereas moving
        // pre-1 from approved to draft is refused in rifiuti_data. What counts is a real change,
        // not the presence of the field.
        cambio("approvato di nuovo: nessun cambiamento", "approvato", "approvato");
        // The same operation on pre-1 with a discount of 4 is refused. Sending 3 passes because it
        // equals the stored value, so the backend has to compare values and not just see which
        // fields were sent.
        QTest::newRow("parametri di un approvato, uguali")
            << NIENTE << u"AggiornaParametri"_s
            << json(
                   R"({"id": "pre-1", "modifiche": {"sconto_percentuale": 3, "aliquota_iva": 10}})")
            << u"pre-1"_s << u"sconto_percentuale"_s << QJsonValue(3);
        // Number 7 is taken in 2026 but free in 2025: uniqueness holds within a year, not across
        // years.
        QTest::newRow("numero libero in un altro anno")
            << NIENTE << u"AggiornaParametri"_s
            << json(R"({"id": "pre-3", "modifiche": {"numero": "PREV/2025/0007"}})") << u"pre-3"_s
            << u"numero"_s << QJsonValue(u"PREV/2025/0007"_s);
        // The new text has the same year and value as the quote's own number, so the uniqueness
        // check must leave out the record being changed. The store keeps the text as sent, with
        // its extra zero.
        QTest::newRow("numero proprio riscritto")
            << NIENTE << u"AggiornaParametri"_s
            << json(R"({"id": "pre-3", "modifiche": {"numero": "PREV/2026/00008"}})") << u"pre-3"_s
            << u"numero"_s << QJsonValue(u"PREV/2026/00008"_s);
    }
    void ammessi()
    {
        QFETCH(Preparazione, preparazione);
        QFETCH(QString, operazione);
        QFETCH(QJsonObject, variabili);
        QFETCH(QString, preventivo);
        QFETCH(QString, campo);
        QFETCH(QJsonValue, valore);
        BancoDemo banco;
        preparazione(banco.store());
        // Going through rifiutoDi turns an unexpected refusal into a value, so the next line can
        // print the engine's message as the reason for the failure.
        const Rifiuto r = rifiutoDi(banco, operazione, variabili);
        QVERIFY2(r.messaggio.isEmpty(), qPrintable(r.messaggio));
        // Read from the store rather than from the answer, which proves the value was written and
        // not merely echoed.
        QCOMPARE(perId(banco.store().preventivi, preventivo).value(campo), valore);
    }

    // A contract that keeps every rule is written with the quote's taxable amount at signing,
    // whatever amount was agreed; a copy of an approved quote is a draft with its items.
    void contrattoEDuplicatoAmmessi()
    {
        BancoDemo banco;
        stato(u"pre-2"_s, u"approvato"_s)(banco.store());
        // Worked out before the contract exists, to have an independent figure for the amount the
        // contract must record at signing.
        const double imponibile =
            banco.store().totaliDi(QJsonValue(u"pre-2"_s))[u"imponibile"].toDouble();
        QVERIFY(imponibile > 0);
        banco.chiedi(u"CreaContratto"_s, contrattoPre2({{u"importo"_s, 466000}}));
        // Relies on the new contract being appended at the end of the list.
        const QJsonObject contratto = banco.store().contratti.last();
        QCOMPARE(contratto.value(u"preventivo_id").toString(), u"pre-2"_s);
        QCOMPARE(contratto.value(u"importo").toDouble(), 466000.0);
        QCOMPARE(contratto.value(u"imponibile_preventivo").toDouble(), imponibile);

        const QJsonObject copia = banco.record(
            u"DuplicaPreventivo"_s, u"preventivo"_s,
            json(
                R"({"origineId": "pre-1", "numero": "PREV/2026/0009", "oggetto": "Copia", "data_emissione": "2026-03-20"})"));
        // The copy's id is new and not predictable here, so it is taken from the answer and then
        // used to find the copy and its items in the store.
        const QString id = copia.value(u"id").toString();
        QCOMPARE(perId(banco.store().preventivi, id).value(u"stato").toString(), u"bozza"_s);
        qsizetype voci = 0;
        for (const auto& v : banco.store().preventivoVoci)
            voci += v.value(u"preventivo_id").toString() == id;
        QCOMPARE(voci, 4);
    }

    // Items read, summed and copied in one order: `ordine`, then `id`. The three items share
    // their order key and were inserted out of id order; the sum in insertion order would be a
    // cent lower.
    void ordineDelleVoci()
    {
        BancoDemo banco;
        auto& voci = banco.store().preventivoVoci;
        // Clears the items pre-3 had, so the totals below depend on the three known ones alone.
        voci.removeIf([](const QJsonObject& v) { return v.value(u"preventivo_id") == u"pre-3"_s; });
        // The products are 29.31208, 119.9862 and 610.68922, together 759.9875; with the 20
        // percent markup that is 911.985, exactly half a cent. The tiny binary error left by the
        // order of addition therefore decides which way the total rounds. Changing any quantity,
        // cost or the markup can remove this effect.
        const QList<QJsonObject> inserite{
            voce(u"pre-3"_s, u"pv-c"_s, 2, 24.632, 1.19).value(u"voce").toObject(),
            voce(u"pre-3"_s, u"pv-a"_s, 2, 31.41, 3.82).value(u"voce").toObject(),
            voce(u"pre-3"_s, u"pv-b"_s, 2, 76.913, 7.94).value(u"voce").toObject()};
        for (const auto& v : inserite)
            banco.chiedi(u"AggiungiVoce"_s, QJsonObject{{u"voce"_s, v}});
        // Written straight into the store. The same 20 appears in the parameters of the local
        // calculation below, and the two must change together.
        perId(banco.store().preventivi, u"pre-3"_s).insert(u"ricarico_percentuale", 20);

        const QJsonObject p =
            banco.record(u"DettaglioPreventivo"_s, u"preventivo"_s, json(R"({"id": "pre-3"})"));
        // All three have `ordine` 2, so the id alone breaks the tie and the c, a, b of insertion
        // must come back as a, b, c.
        QCOMPARE(campi(p.value(u"voci").toArray()), (QStringList{u"pv-a"_s, u"pv-b"_s, u"pv-c"_s}));

        // Adds up the answer's items in the order of the given indexes: 0, 1, 2 is the order read,
        // while 2, 0, 1 is pv-c, pv-a, pv-b, the order of insertion.
        const auto calcola = [&p](const QList<int>& ordine) {
            QList<preventivi::VoceCalcolabile> calcolabili;
            const QJsonArray voci = p.value(u"voci").toArray();
            for (const int i : ordine)
                calcolabili.append(demo::StoreDemo::voceCalcolabile(voci.at(i).toObject()));
            return preventivi::calcolaTotali(calcolabili, {35, 20, 0, 22}).imponibile;
        };
        const double lette = calcola({0, 1, 2});
        // Proves that the figures really are sensitive to order. Were both sums equal, the
        // comparisons that follow would pass with any order and show nothing.
        QVERIFY(calcola({2, 0, 1}) != lette);
        // A value no correct total here can have, so the comparison fails if pre-3 is missing from
        // the list.
        double elenco = -1;
        for (const auto& r : banco.chiedi(u"ElencoPreventivi"_s).value(u"preventivi").toArray()) {
            if (r[u"id"].toString() == u"pre-3")
                elenco = r[u"totali"][u"imponibile"].toDouble();
        }
        // QCOMPARE on doubles allows a tiny relative difference, about one part in 10^12, far less
        // than a cent on this total, so a wrong order would still show.
        QCOMPARE(elenco, lette);
        QCOMPARE(banco.store().totaliDi(QJsonValue(u"pre-3"_s))[u"imponibile"].toDouble(), lette);

        // A copy keeps the order, under new ids in that order.
        const QJsonObject copia = banco.record(
            u"DuplicaPreventivo"_s, u"preventivo"_s,
            json(
                R"({"origineId": "pre-3", "numero": "PREV/2026/0009", "oggetto": "Copia", "data_emissione": "2026-03-20"})"));
        // With equal `ordine` the new ids alone settle the copy's order. If they were handed out
        // in another sequence, the sum could round to a different cent than the original's.
        QCOMPARE(banco.store().totaliDi(copia.value(u"id"))[u"imponibile"].toDouble(), lette);
    }
};

ORVEK_TEST(TestRegoleDemo)

#include "tst_regole_demo.moc"

/*
 * Checks the layer between the callers and the transport: it reads a GraphQL document for its name
 * and for whether it writes, sends it, and turns the answer into data or into a
 * GraphQLRequestError with a text for the user. Tests on documents and errors work on values
 * alone. Tests on requests queue an answer in TrasportoCopione under the operation's name, start
 * gqlRequest and then look at the outcome or at the recorded calls. The active transport is
 * process-wide, so init installs a new one and cleanup removes it, and neither answers nor calls
 * pass from one row to the next.
 */
#include "finti.h"
#include "shared/nhost/forme.h"
#include "shared/nhost/richiesta.h"
#include "shared/nhost/trasporto.h"
#include "support/registro_test.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using namespace orvek;
using namespace orvek::test::finti;
using namespace Qt::StringLiterals;

namespace {

// An entry with a message and no extensions, so errors built from it carry no code and are judged
// by their text alone.
QJsonObject voceErrore(const QString& messaggio)
{
    return {{QStringLiteral("message"), messaggio}};
}

// Keeps the order of the messages, which matters because the first entry provides the text of the
// error. No messages give an empty array.
QJsonArray errori(const QStringList& messaggi)
{
    QJsonArray lista;
    for (const auto& messaggio : messaggi)
        lista.append(voceErrore(messaggio));
    return lista;
}

// Raised by the request layer itself when an answer has neither errors nor usable data. It is
// wrapped as an ordinary entry, so callers handle it like an error sent by the server.
const QString NESSUN_DATO = QStringLiteral("La risposta GraphQL non contiene dati.");

} // namespace

class TestRichiesta : public QObject {
    Q_OBJECT

    std::shared_ptr<TrasportoCopione> m_trasporto;

private Q_SLOTS:
    void init()
    {
        // The test keeps its own reference to the transport it installs, so it can queue answers
        // and read the recorded calls while gqlRequest works on the same object.
        m_trasporto = std::make_shared<TrasportoCopione>();
        impostaTrasporto(m_trasporto);
    }
    void cleanup() { impostaTrasporto(nullptr); }

    // Writes are what the network layer must not send twice; any doubt counts as a write.
    void scrive_data()
    {
        QTest::addColumn<QString>("documento");
        QTest::addColumn<bool>("scrittura");
        QTest::newRow("query con nome")
            << QStringLiteral("query ElencoPreventivi {\n  vomar_preventivi { id }\n}") << false;
        QTest::newRow("senza parola chiave") << QStringLiteral("{ vomar_clienti { id } }") << false;
        // The keyword counts only as a whole word. The underscore continues the word, so
        // mutation_log is just a field name and the document remains a read.
        QTest::newRow("campo che contiene la parola")
            << QStringLiteral("query Storia { mutation_log { id } }") << false;
        QTest::newRow("mutation con variabili")
            << QStringLiteral("mutation CreaCliente($cliente: vomar_clienti_insert_input!) { id }")
            << true;
        QTest::newRow("mutation anonima") << QStringLiteral("mutation {\n  x { id }\n}") << true;
        QTest::newRow("dopo un commento")
            << QStringLiteral("# nuovo cliente\nmutation CreaCliente { id }") << true;
        // Comments are searched like the rest, so the word before the real keyword is enough. The
        // mistake is harmless in this direction: a read taken for a write is at most not repeated,
        // while a write taken for a read could be carried out twice.
        QTest::newRow("la parola in un commento di una lettura")
            << QStringLiteral("# prima della mutation\nquery Elenco { id }") << true;
    }
    void scrive()
    {
        QFETCH(QString, documento);
        QFETCH(bool, scrittura);
        // The namespace is needed because this slot has the same name and hides the function
        // inside the class.
        QCOMPARE(orvek::scrive(documento), scrittura);
    }

    // The rows fix a text search, not a parse: the name is the first word that follows query,
    // mutation or subscription after some white space, and a document without such a pair is
    // called anonima.
    void nomeOperazione_data()
    {
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("nome");
        QTest::newRow("query con nome")
            << QStringLiteral("query ElencoPreventivi {\n  vomar_preventivi { id }\n}")
            << QStringLiteral("ElencoPreventivi");
        QTest::newRow("mutation con variabili")
            << QStringLiteral("mutation DuplicaPreventivo($id: uuid!) { id }")
            << QStringLiteral("DuplicaPreventivo");
        QTest::newRow("subscription") << QStringLiteral("subscription OsservaCantiere { id }")
                                      << QStringLiteral("OsservaCantiere");
        // A brace follows the keyword where a name would be, and nothing further on offers another
        // match.
        QTest::newRow("anonima con graffa subito dopo")
            << QStringLiteral("query {\n  vomar_clienti { id }\n}") << QStringLiteral("anonima");
        QTest::newRow("senza parola chiave")
            << QStringLiteral("{ vomar_clienti { id } }") << QStringLiteral("anonima");
        QTest::newRow("parola chiave attaccata al nome")
            << QStringLiteral("queryElenco { id }") << QStringLiteral("anonima");
        // Line breaks and tabs separate keyword and name as well as a space does. The name may
        // hold digits and underscores and ends at the parenthesis, which gives
        // Dettaglio_Cantiere2.
        QTest::newRow("a capo, tabulazioni, cifre e trattino basso")
            << QStringLiteral(
                   "\n  # letto dal modulo\n  query\n\tDettaglio_Cantiere2($id: uuid!) {}")
            << QStringLiteral("Dettaglio_Cantiere2");
        // The keyword is also found at the end of a longer word: subquery contains query followed
        // by a space, so Interna is taken as the name.
        QTest::newRow("nessun confine di parola prima della parola chiave")
            << QStringLiteral("{ subquery Interna }") << QStringLiteral("Interna");
        QTest::newRow("vince la prima occorrenza")
            << QStringLiteral("mutation Primo { a } query Secondo { b }")
            << QStringLiteral("Primo");
        // The first query has no name, so it is no match at all and the search goes on to the
        // second.
        QTest::newRow("una anonima prima di una con nome")
            << QStringLiteral("query { a } query Dopo { b }") << QStringLiteral("Dopo");
    }
    void nomeOperazione()
    {
        QFETCH(QString, documento);
        QFETCH(QString, nome);
        const TypedQuery query = gql(documento);
        QCOMPARE(query.nome, nome);
        // The document must come out of gql unchanged, since this text is what gets sent.
        QCOMPARE(query.source, documento);
    }

    void messaggioErrore_data()
    {
        QTest::addColumn<QJsonArray>("voci");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("una voce") << errori({QStringLiteral("campo non valido")})
                                  << QStringLiteral("campo non valido");
        QTest::newRow("conta la prima")
            << errori({QStringLiteral("primo guaio"), QStringLiteral("secondo guaio")})
            << QStringLiteral("primo guaio");
        // With no entry to quote, the error still needs something to say, so it falls back on a
        // fixed text.
        QTest::newRow("lista vuota")
            << QJsonArray() << QStringLiteral("Errore GraphQL sconosciuto");
    }
    void messaggioErrore()
    {
        QFETCH(QJsonArray, voci);
        QFETCH(QString, messaggio);
        const GraphQLRequestError errore(voci, QStringLiteral("ElencoClienti"));
        QCOMPARE(errore.messaggio(), messaggio);
        // Code that catches std::exception reads the same message, encoded as UTF-8 so that
        // accented letters survive.
        QCOMPARE(QString::fromUtf8(errore.what()), messaggio);
        QCOMPARE(errore.errors(), voci);
        QCOMPARE(errore.operazione(), QStringLiteral("ElencoClienti"));
        QCOMPARE(errore.name(), QStringLiteral("GraphQLRequestError"));
        // Code that knows only Errore still shows the same text.
        QCOMPARE(messaggioDi(std::make_exception_ptr(errore), QString()), messaggio);
    }

    // Each known code in extensions.code has its own sentence for the user. The same original
    // message is used in all rows, so a row that expects another text proves that the code alone
    // decided it.
    void messaggioUtente_data()
    {
        QTest::addColumn<QString>("codice");
        QTest::addColumn<QString>("testo");
        // Names the row after its code, so a failure points at the code at once. The texts hold
        // accented letters in char literals, hence fromUtf8.
        const auto riga = [](const char* codice, const char* testo) {
            QTest::newRow(codice) << QString::fromUtf8(codice) << QString::fromUtf8(testo);
        };
        riga("invalid-jwt", "La sessione è scaduta o non è più valida. Esci e accedi di nuovo.");
        riga("invalid-headers",
             "La richiesta non porta credenziali valide. Esci e accedi di nuovo.");
        riga("access-denied", "Il server ha negato l'accesso a questa operazione.");
        riga("permission-error", "Il server ha rifiutato l'operazione per mancanza di permessi.");
        riga("validation-failed",
             "Il server non ha accettato la richiesta: i dati non corrispondono a quelli attesi.");
        riga("parse-failed", "Il server non ha potuto leggere la richiesta.");
        riga("constraint-violation", "L'operazione è in conflitto con dati già presenti (un valore "
                                     "duplicato o un collegamento ad altri dati).");
        riga("data-exception", "Un valore inviato non è nel formato atteso.");
        riga("not-supported", "Il server non supporta questa operazione.");
        riga("unexpected", "Errore imprevisto del server. Riprova tra qualche minuto.");
        // Unknown or missing codes leave the server's text as it is.
        riga("postgres-error", "Could not verify JWT: JWTExpired");
        // Codes are compared with their case: the capitals make this an unknown code, and the
        // server's text is kept.
        riga("INVALID-JWT", "Could not verify JWT: JWTExpired");
        QTest::newRow("senza codice")
            << QString() << QStringLiteral("Could not verify JWT: JWTExpired");
    }
    void messaggioUtente()
    {
        QFETCH(QString, codice);
        QFETCH(QString, testo);
        const QString originale = QStringLiteral("Could not verify JWT: JWTExpired");
        QJsonObject voce{{QStringLiteral("message"), originale}};
        // An empty code means an entry without extensions, which is how an answer without codes
        // looks, and not an entry whose code is an empty string.
        if (!codice.isEmpty())
            voce.insert(QStringLiteral("extensions"),
                        QJsonObject{{QStringLiteral("path"), QStringLiteral("$")},
                                    {QStringLiteral("code"), codice}});
        const GraphQLRequestError errore(QJsonArray{voce}, QStringLiteral("ElencoClienti"));
        QCOMPARE(errore.messaggioUtente(), testo);
        QCOMPARE(messaggioUtenteDi(std::make_exception_ptr(errore), QString()), testo);
        // The message itself stays the server's, for whoever reads logs and details.
        QCOMPARE(errore.messaggio(), originale);
    }

    // What the database's own rules refuse reaches the user in the database's words: the
    // sentence after `orvek:<codice>:`, or a constraint named with a sentence; the whole text
    // stays the message, for "Dettagli". Anything else keeps the wording by code.
    void rifiutiDelDatabase_data()
    {
        // The column rifiuto is the code between orvek: and the next colon. It is filled only by
        // the rules that carry that marker and stays empty for constraints, even when their name
        // becomes the sentence shown.
        QTest::addColumn<QString>("messaggio");
        QTest::addColumn<QString>("codice");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("rifiuto");
        // Whatever precedes the marker is dropped from the user's text. The code here is
        // permission-error, whose general wording would hide the reason, so the sentence of the
        // rule comes before it.
        QTest::newRow("regola, come la passa il motore")
            << u"Check constraint violation. orvek:preventivo_approvato: Un preventivo "
               u"approvato non si può modificare."_s
            << u"permission-error"_s << u"Un preventivo approvato non si può modificare."_s
            << u"preventivo_approvato"_s;
        QTest::newRow("regola con le etichette degli stati")
            << u"Check constraint violation. orvek:transizione_non_ammessa: Un preventivo "
               u"«Bozza» non può passare a «Approvato»."_s
            << u"permission-error"_s << u"Un preventivo «Bozza» non può passare a «Approvato»."_s
            << u"transizione_non_ammessa"_s;
        // The marker works at the very start of the message and without any code in extensions.
        // Spaces around the sentence are trimmed.
        QTest::newRow("regola senza prefisso, spazi in coda")
            << u"orvek:una_riga_alla_volta:   Si può eliminare una sola riga alla volta.  "_s
            << QString() << u"Si può eliminare una sola riga alla volta."_s
            << u"una_riga_alla_volta"_s;
        // The name of the constraint is itself the sentence. It is taken out of the quotes and
        // given a full stop, so it reads like the other messages.
        QTest::newRow("unicità con nome in italiano")
            << u"Uniqueness violation. duplicate key value violates unique constraint "
               u"\"Numero di preventivo già usato\""_s
            << u"constraint-violation"_s << u"Numero di preventivo già usato."_s << QString();
        // Two names are quoted in this message. The table vomar_preventivi comes first, but the
        // one to show is the name after the word constraint.
        QTest::newRow("vincolo CHECK con nome in italiano")
            << u"Check constraint violation. new row for relation \"vomar_preventivi\" "
               u"violates check constraint \"Il numero del preventivo va scritto PREV/aaaa/nnnn\""_s
            << u"permission-error"_s << u"Il numero del preventivo va scritto PREV/aaaa/nnnn."_s
            << QString();
        // The full stop is added only if missing, so the text does not end with two.
        QTest::newRow("nome che finisce già col punto")
            << u"Uniqueness violation. duplicate key value violates unique constraint "
               u"\"Codice già usato.\""_s
            << u"constraint-violation"_s << u"Codice già usato."_s << QString();
        // A constraint with a technical name such as vomar_preventivi_pkey has no sentence to
        // offer the user, so the wording for constraint-violation is used.
        QTest::newRow("chiave primaria: nessuna frase")
            << u"Uniqueness violation. duplicate key value violates unique constraint "
               u"\"vomar_preventivi_pkey\""_s
            << u"constraint-violation"_s
            << u"L'operazione è in conflitto con dati già presenti (un valore duplicato o un "
               u"collegamento ad altri dati)."_s
            << QString();
        // With neither a sentence nor a code, nothing better than the server's whole message is
        // left to show.
        QTest::newRow("chiave primaria senza codice")
            << u"Uniqueness violation. duplicate key value violates unique constraint "
               u"\"vomar_preventivi_pkey\""_s
            << QString()
            << u"Uniqueness violation. duplicate key value violates unique constraint "
               u"\"vomar_preventivi_pkey\""_s
            << QString();
        QTest::newRow("chiave esterna: nessuna frase")
            << u"Foreign key violation. insert or update on table \"vomar_preventivi\" violates "
               u"foreign key constraint \"vomar_preventivi_cliente_id_fkey\""_s
            << u"constraint-violation"_s
            << u"L'operazione è in conflitto con dati già presenti (un valore duplicato o un "
               u"collegamento ad altri dati)."_s
            << QString();
        QTest::newRow("messaggio estraneo, codice sconosciuto")
            << u"database query error"_s << u"postgres-error"_s << u"database query error"_s
            << QString();
        // The marker must start a word. If xorvek: counted, the user would read Niente. and the
        // refusal code would be finto; instead the wording for unexpected applies.
        QTest::newRow("parola orvek dentro un'altra")
            << u"Check constraint violation. xorvek:finto: Niente."_s << u"unexpected"_s
            << u"Errore imprevisto del server. Riprova tra qualche minuto."_s << QString();
    }
    void rifiutiDelDatabase()
    {
        QFETCH(QString, messaggio);
        QFETCH(QString, codice);
        QFETCH(QString, testo);
        QFETCH(QString, rifiuto);
        QJsonObject voce{{QStringLiteral("message"), messaggio}};
        if (!codice.isEmpty())
            voce.insert(QStringLiteral("extensions"),
                        QJsonObject{{QStringLiteral("path"), QStringLiteral("$")},
                                    {QStringLiteral("code"), codice}});
        const GraphQLRequestError errore(QJsonArray{voce}, QStringLiteral("AggiornaParametri"));
        QCOMPARE(errore.messaggioUtente(), testo);
        QCOMPARE(errore.codiceRifiuto(), rifiuto);
        QCOMPARE(errore.messaggio(), messaggio);
        // Several rows carry the code permission-error, yet a rule that refuses a value is not a
        // missing permission, and callers must be able to tell the two apart.
        QVERIFY(!errore.permessoNegato());
        // Through the helpers every screen uses: the sentence shown, the whole text as detail.
        const auto ptr = std::make_exception_ptr(errore);
        QCOMPARE(messaggioUtenteDi(ptr, QString()), testo);
        QCOMPARE(messaggioDi(ptr, QString()), messaggio);
    }

    // Only the first entry speaks for the error, as for its message.
    void rifiutoDallaPrimaVoce()
    {
        // The second entry alone would give both a sentence and a refusal code, so any search
        // beyond the first entry would show up in the two results.
        const QJsonArray voci{
            QJsonObject{{QStringLiteral("message"), QStringLiteral("primo")}},
            QJsonObject{{QStringLiteral("message"),
                         QStringLiteral("orvek:preventivo_approvato: Un preventivo approvato non "
                                        "si può modificare.")}}};
        const GraphQLRequestError errore(voci, QStringLiteral("X"));
        QCOMPARE(errore.messaggioUtente(), QStringLiteral("primo"));
        QCOMPARE(errore.codiceRifiuto(), QString());
    }

    void messaggioUtenteDallaPrimaVoce()
    {
        // The second entry has a known code. Neither that code nor its sentence may be joined to
        // the message of the first entry, which has none.
        const QJsonArray voci{
            QJsonObject{{QStringLiteral("message"), QStringLiteral("primo")}},
            QJsonObject{{QStringLiteral("message"), QStringLiteral("secondo")},
                        {QStringLiteral("extensions"),
                         QJsonObject{{QStringLiteral("code"), QStringLiteral("unexpected")}}}}};
        QCOMPARE(GraphQLRequestError(voci, QStringLiteral("X")).messaggioUtente(),
                 QStringLiteral("primo"));
        QCOMPARE(GraphQLRequestError(QJsonArray(), QStringLiteral("X")).messaggioUtente(),
                 QStringLiteral("Errore GraphQL sconosciuto"));
    }

    // The foreman's form of a document: renamed, the lines of the money fields gone, every other
    // line as it was; a field that is part of a longer name stays.
    void formaSenza()
    {
        // The document mixes lines that go with lines that look alike and stay. A field goes when
        // it is alone on its line, at any depth, as in squadra; written inline, as in
        // responsabile, it stays, so a field meant to be removed needs a line of its own.
        const TypedQuery ufficio = gql(u"query ElencoCantieri {\n"
                                       u"  cantieri: vomar_cantieri {\n"
                                       u"    id\n"
                                       u"    importo_contrattuale\n"
                                       u"    importo_contrattuale_iva\n"
                                       u"    responsabile { costo_orario }\n"
                                       u"    squadra {\n"
                                       u"      costo_orario\n"
                                       u"    }\n"
                                       u"    ElencoCantieriVecchi\n"
                                       u"  }\n"
                                       u"}"_s);
        const TypedQuery forma = orvek::formaSenza(ufficio, u"ElencoCantieriCapocantiere"_s,
                                                   {u"importo_contrattuale"_s, u"costo_orario"_s});
        // The new name must appear both in nome and in the document itself. ElencoCantieriVecchi
        // begins with the old name but is another word, so the renaming leaves it alone.
        QCOMPARE(forma.nome, u"ElencoCantieriCapocantiere"_s);
        QCOMPARE(forma.source, u"query ElencoCantieriCapocantiere {\n"
                               u"  cantieri: vomar_cantieri {\n"
                               u"    id\n"
                               u"    importo_contrattuale_iva\n"
                               u"    responsabile { costo_orario }\n"
                               u"    squadra {\n"
                               u"    }\n"
                               u"    ElencoCantieriVecchi\n"
                               u"  }\n"
                               u"}"_s);

        // Renaming works on a mutation too and leaves its variables untouched. A field to remove
        // that does not occur in the document changes nothing.
        const TypedQuery scrittura =
            gql(u"mutation AggiornaCantiere($id: uuid!) { x(id: $id) { id } }"_s);
        QCOMPARE(
            orvek::formaSenza(scrittura, u"AggiornaCantiereCapocantiere"_s, {u"importo"_s}).source,
            u"mutation AggiornaCantiereCapocantiere($id: uuid!) { x(id: $id) { id } }"_s);
    }

    // The two forms never share a cache entry, and the office's key is the prefix of both; each
    // form sends its own document.
    void chiavePer()
    {
        // The office keeps the key as it is, and the foreman's form adds one element at the end:
        // cantiere, can-1 becomes cantiere, can-1, capocantiere. Adding it anywhere else would
        // break the common prefix.
        const QStringList chiave{u"cantiere"_s, u"can-1"_s};
        QCOMPARE(orvek::chiavePer(Forma::Ufficio, chiave), chiave);
        QCOMPARE(orvek::chiavePer(Forma::Capocantiere, chiave),
                 (QStringList{u"cantiere"_s, u"can-1"_s, u"capocantiere"_s}));
        const TypedQuery ufficio = gql(u"query A { a }"_s);
        const TypedQuery capocantiere = gql(u"query ACapocantiere { a }"_s);
        QCOMPARE(perForma(Forma::Ufficio, ufficio, capocantiere).nome, u"A"_s);
        QCOMPARE(perForma(Forma::Capocantiere, ufficio, capocantiere).nome, u"ACapocantiere"_s);
    }

    // A missing permission is recognised from the text, by one of three fragments: permission, not
    // found in type, access-denied. The comparison respects case, so the same words with capitals
    // do not count.
    void permessoNegato_data()
    {
        QTest::addColumn<QStringList>("messaggi");
        QTest::addColumn<bool>("negato");
        QTest::newRow("permission")
            << QStringList{QStringLiteral("check constraint or permission has failed")} << true;
        // A field the role may not see is reported as if it did not exist in the type, so this
        // text counts as a missing permission.
        QTest::newRow("campo non trovato nel tipo")
            << QStringList{QStringLiteral("field 'margine' not found in type: 'vomar_preventivi'")}
            << true;
        QTest::newRow("access-denied")
            << QStringList{QStringLiteral("access-denied: ruolo non ammesso")} << true;
        QTest::newRow("Permission maiuscolo")
            << QStringList{QStringLiteral("Permission denied")} << false;
        QTest::newRow("Not Found In Type maiuscolo")
            << QStringList{QStringLiteral("Not Found In Type query_root")} << false;
        QTest::newRow("ACCESS-DENIED maiuscolo")
            << QStringList{QStringLiteral("ACCESS-DENIED")} << false;
        QTest::newRow("altro errore")
            << QStringList{QStringLiteral("Uniqueness violation")} << false;
        // Here all the entries are searched, unlike the message, which comes from the first alone:
        // the second entry is enough for a yes.
        QTest::newRow("basta una voce qualunque")
            << QStringList{QStringLiteral("Uniqueness violation"),
                           QStringLiteral("permission denied")}
            << true;
        QTest::newRow("nessuna voce") << QStringList() << false;
    }
    void permessoNegato()
    {
        QFETCH(QStringList, messaggi);
        QFETCH(bool, negato);
        QCOMPARE(GraphQLRequestError(errori(messaggi), QStringLiteral("X")).isPermissionDenied(),
                 negato);
    }

    void risposta_data()
    {
        const QJsonObject dati{{QStringLiteral("vomar_clienti"), QJsonArray{}}};
        // Builds an answer with an errors list. Undefined leaves the data key out altogether,
        // which is a different answer from a key whose value is null; the second case has its own
        // row below.
        const auto conErrori = [](const QJsonValue& d, const QJsonArray& e) {
            QJsonObject corpo{{QStringLiteral("errors"), e}};
            if (!d.isUndefined())
                corpo.insert(QStringLiteral("data"), d);
            return corpo;
        };
        QTest::addColumn<QJsonObject>("corpo");
        QTest::addColumn<QJsonValue>("attesi");
        // Empty when the request succeeds: the entries of the GraphQLRequestError otherwise.
        QTest::addColumn<QJsonArray>("vociErrore");
        QTest::newRow("solo dati")
            << QJsonObject{{QStringLiteral("data"), dati}} << QJsonValue(dati) << QJsonArray();
        // Errors win over data: a partial result is discarded, and the caller gets the error
        // alone.
        QTest::newRow("dati ed errori")
            << conErrori(dati, errori({QStringLiteral("campo non valido")})) << QJsonValue()
            << errori({QStringLiteral("campo non valido")});
        // What makes a failure is an entry in the list, not the presence of the key, so an empty
        // list lets the data through.
        QTest::newRow("errori vuoti e dati")
            << conErrori(dati, QJsonArray()) << QJsonValue(dati) << QJsonArray();
        QTest::newRow("né dati né errori")
            << QJsonObject() << QJsonValue() << errori({NESSUN_DATO});
        // A null is no data, the same as a missing key, so the caller never receives a null as a
        // successful result.
        QTest::newRow("dati null") << QJsonObject{{QStringLiteral("data"), QJsonValue::Null}}
                                   << QJsonValue() << errori({NESSUN_DATO});
        QTest::newRow("errori vuoti senza dati") << conErrori(QJsonValue::Undefined, QJsonArray())
                                                 << QJsonValue() << errori({NESSUN_DATO});
        QTest::newRow("solo errori, tutte le voci conservate")
            << conErrori(QJsonValue::Undefined,
                         errori({QStringLiteral("permission denied"), QStringLiteral("altro")}))
            << QJsonValue()
            << errori({QStringLiteral("permission denied"), QStringLiteral("altro")});
    }
    void risposta()
    {
        QFETCH(QJsonObject, corpo);
        QFETCH(QJsonValue, attesi);
        QFETCH(QJsonArray, vociErrore);
        // The answer is queued under the name that gqlRequest will find in the document, so the
        // two must match. The last element, empty here, is the text of a transport failure.
        m_trasporto->accoda(QStringLiteral("ElencoClienti"), {0, corpo, {}});

        const auto esito = avvia(gqlRequest(gql(QStringLiteral("query ElencoClienti { id }"))));
        // Checked at once, without waiting, because the scripted transport is expected to answer
        // before avvia returns.
        QVERIFY(esito->finito);
        if (vociErrore.isEmpty()) {
            QVERIFY2(!esito->errore, qPrintable(esito->messaggio()));
            QCOMPARE(*esito->valore, attesi);
            return;
        }
        // An outcome holds a value or an error and not both, which also shows that partial data is
        // not handed over.
        QVERIFY(!esito->valore);
        try {
            // The error is stored as an exception pointer, so rethrowing it is the way to learn
            // its type. The matching catch returns after its checks; an exception of another type
            // falls through to the failure at the end.
            std::rethrow_exception(esito->errore);
        } catch (const GraphQLRequestError& errore) {
            QCOMPARE(errore.errors(), vociErrore);
            QCOMPARE(errore.messaggio(), vociErrore.first().toObject()[u"message"].toString());
            QCOMPARE(errore.operazione(), QStringLiteral("ElencoClienti"));
            return;
        } catch (...) {
        }
        QFAIL("attesa una GraphQLRequestError");
    }

    // The column conVariabili keeps apart a request without variables and one with an empty
    // object, which the variables alone could not show.
    void inoltro_data()
    {
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("operazione");
        QTest::addColumn<QJsonObject>("variabili");
        QTest::addColumn<bool>("conVariabili");
        QTest::newRow("con variabili")
            << QStringLiteral("query DettaglioCantiere($id: uuid!) { id }")
            << QStringLiteral("DettaglioCantiere") << QJsonObject{{QStringLiteral("id"), 7}}
            << true;
        QTest::newRow("senza variabili")
            << QStringLiteral("query ElencoListino { id }") << QStringLiteral("ElencoListino")
            << QJsonObject() << false;
        QTest::newRow("anonima") << QStringLiteral("query { id }") << QStringLiteral("anonima")
                                 << QJsonObject() << false;
    }
    void inoltro()
    {
        QFETCH(QString, documento);
        QFETCH(QString, operazione);
        QFETCH(QJsonObject, variabili);
        QFETCH(bool, conVariabili);
        // No answer is queued, because what matters is the recorded call and not the result. The
        // request must reach the transport exactly once, with the document unchanged and the name
        // taken from it.
        const auto esito = avvia(
            gqlRequest(gql(documento), conVariabili ? std::optional(variabili) : std::nullopt));
        QVERIFY(esito->finito);
        QCOMPARE(m_trasporto->chiamate().size(), 1);
        const Chiamata& chiamata = m_trasporto->chiamate().first();
        QCOMPARE(chiamata.operazione, operazione);
        QCOMPARE(chiamata.documento, documento);
        // A request without variables must arrive without them, not with an empty object put in
        // their place.
        QCOMPARE(chiamata.variabili.has_value(), conVariabili);
        if (conVariabili)
            QCOMPARE(*chiamata.variabili, variabili);
    }

    void guastoDelTrasportoPassaIntatto()
    {
        // The third element makes the transport fail with this text in place of an answer.
        m_trasporto->accoda(QStringLiteral("ElencoClienti"),
                            {0, {}, QStringLiteral("Connessione rifiutata")});
        const auto esito = avvia(gqlRequest(gql(QStringLiteral("query ElencoClienti { id }"))));
        QVERIFY(esito->finito);
        // Set only in the catch for the transport's own type. If the request layer wrapped the
        // failure in a GraphQLRequestError, the empty catch would take it and leave the flag
        // false, so the final check would fail.
        bool dalTrasporto = false;
        try {
            std::rethrow_exception(esito->errore);
        } catch (const GraphQLRequestError&) {
        } catch (const ErroreTrasportoProva& errore) {
            dalTrasporto = errore.messaggio() == QStringLiteral("Connessione rifiutata");
        } catch (...) {
        }
        QVERIFY(dalTrasporto);
    }

    void senzaTrasporto()
    {
        // Removes the transport that init has just installed. The request must still come to an
        // end and report the reason through its outcome, so that a caller is not left waiting.
        impostaTrasporto(nullptr);
        const auto esito = avvia(gqlRequest(gql(QStringLiteral("query ElencoClienti { id }"))));
        QVERIFY(esito->finito);
        QCOMPARE(esito->messaggio(), QStringLiteral("Nessun trasporto attivo."));
    }
};

ORVEK_TEST(TestRichiesta)

#include "tst_richiesta.moc"

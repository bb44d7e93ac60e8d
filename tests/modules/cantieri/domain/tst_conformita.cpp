/*
 * Checks the rules that decide whether people may enter a building site, from a single person's
 * documents up to the whole site. Small builders at the top create people, documents and site data
 * relative to one fixed day, and the data tables combine them with the expected outcome. The last
 * test chains the steps: people are gathered from the site, joined with their documents, then
 * evaluated. Expected lists are compared in order, so the order of checklists, people and blocking
 * reasons is part of what is verified.
 */
#include "modules/cantieri/domain/conformita.h"
#include "shared/lib/formato.h"
#include "shared/records/records.h"
#include "support/registro_test.h"

#include <QTest>

#include <optional>
#include <vector>

using namespace orvek;
using namespace orvek::cantieri;

namespace {

// Fixed reference day, passed to the rules as today's date, so that results never depend on the
// clock of the machine running the tests.
const QDate OGGI(2026, 6, 15);

// Dates are given as offsets from OGGI: -1 is 14 June 2026, already past, and 365 is 15 June 2027.
QString giorno(int daOggi)
{
    return isoDa(OGGI.addDays(daOggi));
}

QString oggi()
{
    return giorno(0);
}

// Decoding as UTF-8 matters for expected texts with accented letters, such as "idoneità" and
// "più".
QString t(const char* testo)
{
    return QString::fromUtf8(testo);
}

// The id joins the type's text and the offset, so doc(T::Tesserino, 10) gets "tesserino10". The
// rows built by riga rely on this to show which document reached which person.
DocumentoPersona doc(TipoDocumento tipo, int daOggi)
{
    return {aTesto(tipo) + QString::number(daOggi), tipo, giorno(daOggi)};
}

// One document per mandatory type, valid for a year.
std::vector<DocumentoPersona> inRegola(GenerePersona genere)
{
    // Documents are added in the order of the mandatory-type constants. The "solo dipendenti in
    // regola" row lists their ids in that order, so reordering the employee constant changes its
    // expected text.
    std::vector<DocumentoPersona> documenti;
    if (genere == GenerePersona::Dipendente) {
        for (const auto tipo : anagrafica::DOCUMENTI_OBBLIGATORI_DIPENDENTE)
            documenti.push_back(doc(tipo, 365));
    } else {
        for (const auto tipo : anagrafica::DOCUMENTI_OBBLIGATORI_SUBAPPALTATORE)
            documenti.push_back(doc(tipo, 365));
    }
    return documenti;
}

// Works on its own copy of the list and removes each document of the given type. If the type is
// not there, the list comes back unchanged.
std::vector<DocumentoPersona> senza(std::vector<DocumentoPersona> documenti, TipoDocumento tipo)
{
    std::erase_if(documenti, [tipo](const DocumentoPersona& d) { return d.tipo == tipo; });
    return documenti;
}

// The documents with the one of `sostituto`'s type replaced by it.
std::vector<DocumentoPersona> conSostituito(std::vector<DocumentoPersona> documenti,
                                            const DocumentoPersona& sostituto)
{
    // The replacement goes to the end of the list instead of taking the old position. The expected
    // states still follow checklist order, so the rows also show that documents are matched by
    // type and not by position. If the type was absent, the document is simply added.
    documenti = senza(std::move(documenti), sostituto.tipo);
    documenti.push_back(sostituto);
    return documenti;
}

PersonaCantiereInput persona(const QString& id, const QString& nome, GenerePersona genere,
                             std::vector<DocumentoPersona> documenti, QStringList ruoli = {})
{
    return {id, nome, genere, std::move(ruoli), std::move(documenti)};
}

// The role is always "Operaio", since these people serve the tests on blocking reasons, where
// roles are not compared.
PersonaCantiereInput dipendente(const QString& id, const QString& nome,
                                std::vector<DocumentoPersona> documenti)
{
    return persona(id, nome, GenerePersona::Dipendente, std::move(documenti), {t("Operaio")});
}

PersonaCantiereInput impresa(const QString& id, const QString& nome,
                             std::vector<DocumentoPersona> documenti)
{
    return persona(id, nome, GenerePersona::Subappaltatore, std::move(documenti),
                   {t("Subappalto")});
}

// The defaults describe a single firm with the preliminary notice present, so a row that passes
// only a POS date varies nothing else. The two flags come in as piuImprese, psc but are stored as
// psc, piuImprese; both are bool, so swapping them compiles without complaint.
DocumentiCantiereInput cantiere(std::optional<QString> pos, bool piuImprese = false,
                                bool psc = false,
                                std::optional<QString> notifica = QStringLiteral("2026-01-10"))
{
    return {std::move(notifica), std::move(pos), psc, piuImprese};
}

// Takes first name, then surname, while the expected display names have the surname first:
// dip("d1", "Mario", "Rossi") is shown as "Rossi Mario".
DipendenteCantiere dip(const char* id, const char* nome, const char* cognome)
{
    return {t(id), t(nome), t(cognome)};
}

SubappaltatoreCantiere sub(const char* id, const char* ragioneSociale)
{
    return {t(id), t(ragioneSociale)};
}

// Stand-ins for the personnel list's projections: more fields than the rules read.
struct DocumentoElencoProva {
    QString id;
    TipoDocumento tipo = TipoDocumento::Altro;
    std::optional<QString> numero;
    QString data_scadenza;
};

// These types are local to the test, so documentiPersonale can accept them only as a template that
// reaches fields by name. Renaming a field it reads breaks the build.
struct TitolareProva {
    QString id;
    QString intestazione;
    QList<DocumentoElencoProva> documenti;
};

// The id also fills intestazione. Since the expected rows show "Rossi Mario" and not "d1", they
// prove that the displayed name comes from the site data and not from the personnel record.
TitolareProva titolare(const char* id, const std::vector<DocumentoPersona>& documenti)
{
    TitolareProva risultato{t(id), t(id), {}};
    for (const auto& d : documenti)
        risultato.documenti.append({d.id, d.tipo, std::nullopt, d.data_scadenza});
    return risultato;
}

// "genere id | nome | ruoli | documenti": one line per person to evaluate.
QString riga(const PersonaCantiereInput& p)
{
    // Document ids keep the order they have in the person, so the row also reveals a changed
    // order.
    QStringList ids;
    for (const auto& d : p.documenti)
        ids.append(d.id);
    // With no documents the row ends in "| " including the space, and the expected texts must keep
    // it. Passing all strings to one arg call replaces the markers together, so a "%1" inside a
    // name would not be expanded again.
    return QStringLiteral("%1 %2 | %3 | %4 | %5")
        .arg(p.genere == GenerePersona::Dipendente ? t("dip") : t("sub"), p.id, p.nome,
             p.ruoli.join(QLatin1Char(',')), ids.join(QLatin1Char(',')));
}

using RuoliPerId = QHash<QString, QStringList>;
using NomiPerId = QHash<QString, QString>;
using Persone = std::vector<PersonaCantiereInput>;
using Documenti = std::vector<DocumentoPersona>;
using Titolari = QList<TitolareProva>;

} // namespace

// Qt Test runs each slot once per row of the slot with the same name plus "_data". Renaming one of
// the pair without the other leaves the test without its rows.
class TestConformita : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void valutaPersonaCantiere_data()
    {
        // The column names must equal the variable names used with QFETCH in the matching slot,
        // because values are looked up by that text at run time.
        QTest::addColumn<PersonaCantiereInput>("persona");
        QTest::addColumn<QStringList>("stati");
        QTest::addColumn<bool>("inRegola");

        using T = TipoDocumento;
        const auto D = GenerePersona::Dipendente;
        const auto S = GenerePersona::Subappaltatore;
        // Builds the expected states, one per checklist entry. For an employee the order is badge,
        // medical visit, safety certificate, basic training, as the rows that alter one document
        // at a time show.
        const auto stati = [](std::initializer_list<const char*> testi) {
            QStringList lista;
            for (const char* testo : testi)
                lista.append(t(testo));
            return lista;
        };

        QTest::newRow("dipendente in regola")
            << persona(t("d1"), t("Rossi Mario"), D, inRegola(D))
            << stati({"valido", "valido", "valido", "valido"}) << true;
        // Sixty days left already counts as "in_scadenza", while 365 counts as "valido". An
        // expiring document is only flagged; the person remains compliant.
        QTest::newRow("visita in scadenza resta in regola")
            << persona(t("d1"), t("Rossi Mario"), D,
                       conSostituito(inRegola(D), doc(T::VisitaMedica, 60)))
            << stati({"valido", "in_scadenza", "valido", "valido"}) << true;
        // Expired by a single day is enough to make the person non-compliant, even with the other
        // three documents valid.
        QTest::newRow("attestato scaduto ieri")
            << persona(t("d1"), t("Rossi Mario"), D,
                       conSostituito(inRegola(D), doc(T::AttestatoSicurezza, -1)))
            << stati({"valido", "valido", "scaduto", "valido"}) << false;
        QTest::newRow("formazione mancante")
            << persona(t("d1"), t("Rossi Mario"), D, senza(inRegola(D), T::FormazioneBase))
            << stati({"valido", "valido", "valido", "mancante"}) << false;
        QTest::newRow("due visite, una scaduta")
            << persona(t("d1"), t("Rossi Mario"), D,
                       conSostituito(inRegola(D), doc(T::VisitaMedica, -3)))
            << stati({"valido", "scaduto", "valido", "valido"}) << false;
        // Being site foreman or work manager does not make up for a missing badge: the result
        // depends on the documents alone.
        QTest::newRow("ruoli non cambiano l'esito")
            << persona(t("d1"), t("Rossi Mario"), D, senza(inRegola(D), T::Tesserino),
                       {t("Capocantiere"), t("Responsabile lavorazione")})
            << stati({"mancante", "valido", "valido", "valido"}) << false;
        // Subcontractors have a checklist of their own with six entries, against four for
        // employees.
        QTest::newRow("subappaltatore in regola")
            << persona(t("s1"), t("Edil Srl"), S, inRegola(S))
            << stati({"valido", "valido", "valido", "valido", "valido", "valido"}) << true;
        QTest::newRow("subappaltatore senza visura camerale")
            << persona(t("s1"), t("Edil Srl"), S, senza(inRegola(S), T::VisuraCamerale))
            << stati({"valido", "valido", "mancante", "valido", "valido", "valido"}) << false;
        // The four employee documents satisfy none of the six entries, so all are missing. The
        // checklist follows the kind of person and not the documents supplied.
        QTest::newRow("subappaltatore con documenti da dipendente")
            << persona(t("s1"), t("Edil Srl"), S, inRegola(D))
            << stati({"mancante", "mancante", "mancante", "mancante", "mancante", "mancante"})
            << false;
        QTest::newRow("dipendente senza documenti")
            << persona(t("d1"), t("Rossi Mario"), D, {})
            << stati({"mancante", "mancante", "mancante", "mancante"}) << false;
    }

    void valutaPersonaCantiere()
    {
        // Inside this slot the fetched variables persona and inRegola hide the helper functions of
        // the same names.
        QFETCH(PersonaCantiereInput, persona);
        QFETCH(QStringList, stati);
        QFETCH(bool, inRegola);

        // The namespace qualifier is required: the slot has the same name as the function under
        // test, and an unqualified call would find the slot first. The other slots named after
        // their function do the same.
        const auto esito = cantieri::valutaPersonaCantiere(persona, oggi());
        QCOMPARE(esito.id, persona.id);
        QCOMPARE(esito.nome, persona.nome);
        QCOMPARE(esito.genere, persona.genere);
        QCOMPARE(esito.ruoli, persona.ruoli);
        QStringList statiVisti;
        // States are turned into text so that a failure prints readable words; comparing whole
        // lists also checks the number and order of the entries.
        for (const auto& voce : esito.checklist)
            statiVisti.append(aTesto(voce.stato));
        QCOMPARE(statiVisti, stati);
        QCOMPARE(esito.inRegola, inRegola);
        // Access is blocked exactly when the person is not compliant; the two flags must never
        // agree.
        QCOMPARE(esito.bloccaAccesso, !inRegola);
    }

    void valutaDocumentiCantiere_data()
    {
        QTest::addColumn<DocumentiCantiereInput>("documenti");
        QTest::addColumn<bool>("notificaOk");
        QTest::addColumn<bool>("posOk");
        QTest::addColumn<bool>("pscOk");

        // An empty optional means the value is absent. It differs from cantiere(QString()), which
        // passes an optional that is set but holds an empty string; both cases are covered below.
        const std::optional<QString> nulla;
        QTest::newRow("tutto a posto") << cantiere(giorno(90)) << true << true << true;
        // The expiry day itself is still valid: offset 0 passes and -1 in the next row fails.
        QTest::newRow("pos scade oggi") << cantiere(giorno(0)) << true << true << true;
        QTest::newRow("pos scaduto ieri") << cantiere(giorno(-1)) << true << false << true;
        QTest::newRow("pos assente") << cantiere(nulla) << true << false << true;
        // A set but empty date counts as missing, just like an absent one.
        QTest::newRow("pos vuoto") << cantiere(QString()) << true << false << true;
        // The PSC is required only with more than one firm. These three rows cover it: several
        // firms without it fail, several firms with it pass, and a single firm passes without it.
        QTest::newRow("piu imprese senza psc")
            << cantiere(giorno(90), true, false) << true << true << false;
        QTest::newRow("piu imprese con psc")
            << cantiere(giorno(90), true, true) << true << true << true;
        QTest::newRow("una impresa senza psc")
            << cantiere(giorno(90), false, false) << true << true << true;
        QTest::newRow("notifica assente")
            << cantiere(giorno(90), false, false, nulla) << false << true << true;
        QTest::newRow("notifica vuota")
            << cantiere(giorno(90), false, false, QString()) << false << true << true;
        // Only the presence of the notice counts. A date more than seven years before OGGI is
        // still accepted, unlike an expired POS.
        QTest::newRow("notifica di anni fa")
            << cantiere(giorno(90), false, false, t("2019-02-01")) << true << true << true;
    }

    void valutaDocumentiCantiere()
    {
        QFETCH(DocumentiCantiereInput, documenti);
        QFETCH(bool, notificaOk);
        QFETCH(bool, posOk);
        QFETCH(bool, pscOk);

        const auto esito = cantieri::valutaDocumentiCantiere(documenti, oggi());
        QCOMPARE(esito.notificaOk, notificaOk);
        QCOMPARE(esito.posOk, posOk);
        QCOMPARE(esito.pscOk, pscOk);
    }

    void valutaConformitaCantiere_data()
    {
        QTest::addColumn<Persone>("persone");
        QTest::addColumn<DocumentiCantiereInput>("documenti");
        QTest::addColumn<bool>("accesso");
        QTest::addColumn<QStringList>("motivi");

        using T = TipoDocumento;
        const auto D = GenerePersona::Dipendente;
        const auto S = GenerePersona::Subappaltatore;
        const std::optional<QString> nulla;
        // Reasons are compared as complete strings, so any change of wording in the rules has to
        // be repeated here.
        const QString pos = t("POS impresa affidataria assente o scaduto");
        const QString psc = t("PSC mancante con più imprese sul cantiere");

        // A site with nobody assigned is not blocked for that reason; the site documents alone
        // decide.
        QTest::newRow("nessuno, pos valido, una impresa")
            << Persone{} << cantiere(giorno(30)) << true << QStringList{};
        QTest::newRow("squadra in regola, un documento in scadenza")
            << Persone{dipendente(t("d1"), t("Rossi Mario"), inRegola(D)),
                       dipendente(t("d2"), t("Bianchi Luca"),
                                  conSostituito(inRegola(D), doc(T::Tesserino, 5)))}
            << cantiere(giorno(30)) << true << QStringList{};
        // Missing and expired documents are reported together, by label and without telling them
        // apart. They follow the checklist, so the absent badge comes before the expired visit.
        QTest::newRow("mancanze in ordine di checklist")
            << Persone{dipendente(
                   t("d1"), t("Rossi Mario"),
                   conSostituito(senza(inRegola(D), T::Tesserino), doc(T::VisitaMedica, -1)))}
            << cantiere(giorno(30)) << false
            << QStringList{t("Rossi Mario: documentazione incompleta (Tesserino di "
                             "riconoscimento, Visita medica di idoneità)")};
        // The visit has 3 days left and is not named in the reason; only the training that expired
        // 20 days ago is.
        QTest::newRow("in scadenza non e' una mancanza")
            << Persone{dipendente(t("d1"), t("Rossi Mario"),
                                  conSostituito(conSostituito(inRegola(D), doc(T::VisitaMedica, 3)),
                                                doc(T::FormazioneBase, -20)))}
            << cantiere(giorno(30)) << false
            << QStringList{
                   t("Rossi Mario: documentazione incompleta (Formazione generale sicurezza)")};
        // Several firms with a PSC in place, so the missing company registration extract is the
        // only possible cause of the block.
        QTest::newRow("visura mancante blocca l'impresa")
            << Persone{impresa(t("s1"), t("Edil Srl"), senza(inRegola(S), T::VisuraCamerale))}
            << cantiere(giorno(30), true, true) << false
            << QStringList{t("Edil Srl: documentazione incompleta (Visura camerale)")};
        // Each non-compliant person gives one reason, in input order: Verdi stays before Alfa
        // Scavi, and the compliant Rossi adds none. Within Alfa Scavi the expired DURC precedes
        // the missing policy. The POS and then the PSC follow the people.
        QTest::newRow("motivi nell'ordine: persone, pos, psc")
            << Persone{dipendente(t("d1"), t("Verdi Anna"), senza(inRegola(D), T::Tesserino)),
                       dipendente(t("d2"), t("Rossi Mario"), inRegola(D)),
                       impresa(
                           t("s1"), t("Alfa Scavi Srl"),
                           conSostituito(senza(inRegola(S), T::Assicurazione), doc(T::Durc, -2)))}
            << cantiere(giorno(-1), true, false) << false
            << QStringList{t("Verdi Anna: documentazione incompleta (Tesserino di "
                             "riconoscimento)"),
                           t("Alfa Scavi Srl: documentazione incompleta (DURC, Polizza "
                             "assicurativa)"),
                           pos, psc};
        QTest::newRow("pos scade oggi")
            << Persone{} << cantiere(giorno(0)) << true << QStringList{};
        QTest::newRow("pos scaduto ieri")
            << Persone{} << cantiere(giorno(-1)) << false << QStringList{pos};
        QTest::newRow("pos assente") << Persone{} << cantiere(nulla) << false << QStringList{pos};
        QTest::newRow("pos vuoto") << Persone{} << cantiere(QString()) << false << QStringList{pos};
        QTest::newRow("subappaltatore senza psc")
            << Persone{impresa(t("s1"), t("Edil Srl"), inRegola(S))}
            << cantiere(giorno(30), true, false) << false << QStringList{psc};
        QTest::newRow("subappaltatore con psc")
            << Persone{impresa(t("s1"), t("Edil Srl"), inRegola(S))}
            << cantiere(giorno(30), true, true) << true << QStringList{};
        // A missing notice makes notificaOk false in valutaDocumentiCantiere, yet here access
        // stays allowed and no reason is given: it is reported but does not block.
        QTest::newRow("senza notifica preliminare")
            << Persone{dipendente(t("d1"), t("Rossi Mario"), inRegola(D))}
            << cantiere(giorno(30), false, false, nulla) << true << QStringList{};
        // People without any documents count as lacking all of them, four for the employee and six
        // for the firm. Until personnel data arrives, access is therefore denied and not granted
        // by default.
        QTest::newRow("personale non ancora disponibile")
            << Persone{dipendente(t("d1"), t("Rossi Mario"), {}),
                       impresa(t("s1"), t("Edil Srl"), {})}
            << cantiere(giorno(30), true, true) << false
            << QStringList{t("Rossi Mario: documentazione incompleta (Tesserino di "
                             "riconoscimento, Visita medica di idoneità, Attestato di sicurezza, "
                             "Formazione generale sicurezza)"),
                           t("Edil Srl: documentazione incompleta (DURC, Posizione INAIL, Visura "
                             "camerale, Piano Operativo di Sicurezza, Idoneità "
                             "tecnico-professionale, Polizza assicurativa)")};
    }

    void valutaConformitaCantiere()
    {
        QFETCH(Persone, persone);
        QFETCH(DocumentiCantiereInput, documenti);
        QFETCH(bool, accesso);
        QFETCH(QStringList, motivi);

        const auto esito = cantieri::valutaConformitaCantiere(persone, documenti, oggi());
        QCOMPARE(esito.motiviBlocco, motivi);
        QCOMPARE(esito.accessoConsentito, accesso);
        // The site part must equal what the separate function returns for the same input, so the
        // two paths cannot drift apart.
        QCOMPARE(esito.documentiCantiere, cantieri::valutaDocumentiCantiere(documenti, oggi()));
        QStringList idsAttesi;
        for (const auto& p : persone)
            idsAttesi.append(p.id);
        QStringList idsVisti;
        for (const auto& p : esito.persone) {
            idsVisti.append(p.id);
            // The expected flag is derived from the reasons: a person is compliant when no reason
            // contains the name followed by a colon. With "Rossi Mario: documentazione incompleta"
            // Rossi must be non-compliant. This works only while names within a row are distinct.
            QCOMPARE(p.inRegola, !motivi.join(QLatin1Char('\n')).contains(p.nome + t(":")));
        }
        QCOMPARE(idsVisti, idsAttesi);
    }

    void raccogliPersoneCantiere_data()
    {
        // The input lists the foreman, then the team with a role per member, then the work items
        // with an optional manager and an optional firm. People are gathered in that order.
        QTest::addColumn<PersoneCantiereInput>("input");
        QTest::addColumn<QStringList>("dipendenti");
        QTest::addColumn<QStringList>("subappaltatori");
        QTest::addColumn<RuoliPerId>("ruoli");
        QTest::addColumn<NomiPerId>("nomiDipendenti");
        QTest::addColumn<NomiPerId>("nomiSub");

        const auto rossi = dip("d1", "Mario", "Rossi");
        const auto bianchi = dip("d2", "Luca", "Bianchi");
        const auto verdi = dip("d3", "Anna", "Verdi");
        const auto edil = sub("s1", "Edil Srl");
        const auto alfa = sub("s2", "Alfa Scavi Srl");
        const auto capo = t("Capocantiere");
        const auto resp = t("Responsabile lavorazione");
        const auto subap = t("Subappalto");

        QTest::newRow("cantiere vuoto") << PersoneCantiereInput{} << QStringList{} << QStringList{}
                                        << RuoliPerId{} << NomiPerId{} << NomiPerId{};
        // Rossi is both foreman and team member but appears once, with both roles. Being foreman
        // puts d1 first, although the team lists d2 before it.
        QTest::newRow("capocantiere anche in squadra")
            << PersoneCantiereInput{rossi, {{bianchi, t("Carpentiere")}, {rossi, t("Operaio")}}, {}}
            << QStringList{t("d1"), t("d2")} << QStringList{}
            << RuoliPerId{{t("d1"), {capo, t("Operaio")}}, {t("d2"), {t("Carpentiere")}}}
            << NomiPerId{{t("d1"), t("Rossi Mario")}, {t("d2"), t("Bianchi Luca")}} << NomiPerId{};
        // Managing two work items adds the manager role only once.
        QTest::newRow("capocantiere responsabile di due lavorazioni")
            << PersoneCantiereInput{rossi, {}, {{rossi, std::nullopt}, {rossi, std::nullopt}}}
            << QStringList{t("d1")} << QStringList{} << RuoliPerId{{t("d1"), {capo, resp}}}
            << NomiPerId{{t("d1"), t("Rossi Mario")}} << NomiPerId{};
        QTest::newRow("impresa su tre lavorazioni")
            << PersoneCantiereInput{std::nullopt,
                                    {},
                                    {{std::nullopt, edil}, {std::nullopt, edil}, {verdi, edil}}}
            << QStringList{t("d3")} << QStringList{t("s1")}
            << RuoliPerId{{t("s1"), {subap}}, {t("d3"), {resp}}}
            << NomiPerId{{t("d3"), t("Verdi Anna")}} << NomiPerId{{t("s1"), t("Edil Srl")}};
        // Bianchi is already known from the team, so the last work item only adds a role to d2 and
        // does not move it after d3. Firms also keep first appearance: s2 before s1.
        QTest::newRow("ordine di prima comparsa")
            << PersoneCantiereInput{std::nullopt,
                                    {{bianchi, t("Operaio")}},
                                    {{verdi, alfa}, {std::nullopt, edil}, {bianchi, alfa}}}
            << QStringList{t("d2"), t("d3")} << QStringList{t("s2"), t("s1")}
            << RuoliPerId{{t("d2"), {t("Operaio"), resp}},
                          {t("d3"), {resp}},
                          {t("s2"), {subap}},
                          {t("s1"), {subap}}}
            << NomiPerId{{t("d2"), t("Bianchi Luca")}, {t("d3"), t("Verdi Anna")}}
            << NomiPerId{{t("s2"), t("Alfa Scavi Srl")}, {t("s1"), t("Edil Srl")}};
        // Role texts are compared with case: "operaio" is a second role, while the repeated
        // "Operaio" is dropped.
        QTest::newRow("ruoli confrontati esattamente")
            << PersoneCantiereInput{std::nullopt,
                                    {{bianchi, t("Operaio")},
                                     {bianchi, t("operaio")},
                                     {bianchi, t("Operaio")}},
                                    {}}
            << QStringList{t("d2")} << QStringList{}
            << RuoliPerId{{t("d2"), {t("Operaio"), t("operaio")}}}
            << NomiPerId{{t("d2"), t("Bianchi Luca")}} << NomiPerId{};
        // The same id arrives later as "M. Rossi", but the name recorded first wins.
        QTest::newRow("il nome resta quello della prima comparsa")
            << PersoneCantiereInput{rossi, {{dip("d1", "M.", "Rossi"), t("Operaio")}}, {}}
            << QStringList{t("d1")} << QStringList{} << RuoliPerId{{t("d1"), {capo, t("Operaio")}}}
            << NomiPerId{{t("d1"), t("Rossi Mario")}} << NomiPerId{};
    }

    void raccogliPersoneCantiere()
    {
        QFETCH(PersoneCantiereInput, input);
        QFETCH(QStringList, dipendenti);
        QFETCH(QStringList, subappaltatori);
        // The alias is needed here: a comma inside QHash<QString, QStringList> would be read by
        // the macro as an argument separator.
        QFETCH(RuoliPerId, ruoli);
        QFETCH(NomiPerId, nomiDipendenti);
        QFETCH(NomiPerId, nomiSub);

        const auto persone = cantieri::raccogliPersoneCantiere(input);
        QCOMPARE(persone.dipendentiIds, dipendenti);
        QCOMPARE(persone.subappaltatoriIds, subappaltatori);
        // QHash equality ignores the order of keys, so the order of people is checked only by the
        // two id lists above. The roles within one entry are lists and must match in order.
        QCOMPARE(persone.ruoliPerId, ruoli);
        QCOMPARE(persone.nomiDipendenti, nomiDipendenti);
        QCOMPARE(persone.nomiSub, nomiSub);
    }

    void personeDaValutare_data()
    {
        QTest::addColumn<PersoneCantiereInput>("input");
        QTest::addColumn<Titolari>("dipendenti");
        QTest::addColumn<Titolari>("subappaltatori");
        QTest::addColumn<QStringList>("righe");
        QTest::addColumn<bool>("piuImprese");
        QTest::addColumn<bool>("accesso");

        using T = TipoDocumento;
        const auto rossi = dip("d1", "Mario", "Rossi");
        const auto bianchi = dip("d2", "Luca", "Bianchi");
        const auto edil = sub("s1", "Edil Srl");
        const auto alfa = sub("s2", "Alfa Scavi Srl");
        const Documenti tesserino{doc(T::Tesserino, 10)};
        const Documenti durc{doc(T::Durc, 100)};

        // The subcontractors come first in the work items but after the employees in the list.
        const PersoneCantiereInput misto{
            rossi, {}, {{std::nullopt, alfa}, {bianchi, edil}, {rossi, std::nullopt}}};

        // The records are supplied as d2, d1 and s1, s2, but the rows keep the gathered order d1,
        // d2, s2, s1. A person whose record has no documents is still listed.
        QTest::newRow("dipendenti prima, poi imprese, con i loro documenti")
            << misto << Titolari{titolare("d2", tesserino), titolare("d1", {})}
            << Titolari{titolare("s1", durc), titolare("s2", {})}
            << QStringList{t("dip d1 | Rossi Mario | Capocantiere,Responsabile lavorazione | "),
                           t("dip d2 | Bianchi Luca | Responsabile lavorazione | tesserino10"),
                           t("sub s2 | Alfa Scavi Srl | Subappalto | "),
                           t("sub s1 | Edil Srl | Subappalto | durc100")}
            << true << false;
        // With no records at all the same four people come out, with empty document lists. Nobody
        // is dropped, so the evaluation can still block them.
        QTest::newRow("personale non ancora disponibile")
            << misto << Titolari{} << Titolari{}
            << QStringList{t("dip d1 | Rossi Mario | Capocantiere,Responsabile lavorazione | "),
                           t("dip d2 | Bianchi Luca | Responsabile lavorazione | "),
                           t("sub s2 | Alfa Scavi Srl | Subappalto | "),
                           t("sub s1 | Edil Srl | Subappalto | ")}
            << true << false;
        // The firm and an employee share the id d1, yet the firm does not receive the employee's
        // DURC. This row also shows that one subcontractor is enough for the site to count as
        // having several firms.
        QTest::newRow("record cercato solo tra quelli del suo genere")
            << PersoneCantiereInput{std::nullopt, {}, {{std::nullopt, sub("d1", "Omonima Srl")}}}
            << Titolari{titolare("d1", durc)} << Titolari{}
            << QStringList{t("sub d1 | Omonima Srl | Subappalto | ")} << true << false;
        QTest::newRow("solo dipendenti in regola")
            << PersoneCantiereInput{rossi, {{bianchi, t("Operaio")}}, {}}
            << Titolari{titolare("d1", inRegola(GenerePersona::Dipendente)),
                        titolare("d2", inRegola(GenerePersona::Dipendente))}
            << Titolari{}
            << QStringList{t("dip d1 | Rossi Mario | Capocantiere | "
                             "tesserino365,visita_medica365,attestato_sicurezza365,"
                             "formazione_base365"),
                           t("dip d2 | Bianchi Luca | Operaio | "
                             "tesserino365,visita_medica365,attestato_sicurezza365,"
                             "formazione_base365")}
            << false << true;
    }

    // From the gathered site to the evaluation, as the site page, the team panel and the
    // dialogs do it: a single firm needs no coordination plan.
    void personeDaValutare()
    {
        QFETCH(PersoneCantiereInput, input);
        QFETCH(Titolari, dipendenti);
        QFETCH(Titolari, subappaltatori);
        QFETCH(QStringList, righe);
        QFETCH(bool, piuImprese);
        QFETCH(bool, accesso);

        // The order is fixed by the data: the gathered ids and roles come first, then each person
        // is joined with the documents indexed from the two personnel lists.
        const auto preparate =
            cantieri::personeDaValutare(cantieri::raccogliPersoneCantiere(input),
                                        documentiPersonale(dipendenti, subappaltatori));
        QStringList righeViste;
        for (const auto& p : preparate.persone)
            righeViste.append(riga(p));
        QCOMPARE(righeViste, righe);
        QCOMPARE(preparate.haPiuImprese, piuImprese);

        // The POS is valid and the PSC is always absent, so access depends on the people and on
        // haPiuImprese. Rows with a subcontractor are blocked by the missing PSC in any case; the
        // row with two compliant employees passes.
        const auto esito = cantieri::valutaConformitaCantiere(
            preparate.persone, cantiere(giorno(30), preparate.haPiuImprese, false), oggi());
        QCOMPARE(esito.accessoConsentito, accesso);
    }
};

ORVEK_TEST(TestConformita)

#include "tst_conformita.moc"

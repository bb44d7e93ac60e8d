/*
 * Turns recorded changes into the lines of a history list. righeCronologia first settles a
 * description for each item, then walks the entries in the order given: an insertion or deletion
 * becomes a single line through righeIntere, a change becomes one line per column outside the
 * service ones, named by nomeCampo and formatted by valoreCampo. The table in campi() feeds both
 * of those and also fixes the order of the columns, so a column's label, format and position are
 * set in one place.
 */
#include "modules/preventivi/domain/cronologia.h"

#include "modules/preventivi/domain/stato_preventivo.h"
#include "modules/preventivi/domain/unita_misura.h"
#include "shared/lib/formato.h"
#include "shared/records/enumerazioni.h"

#include <QJsonValue>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace orvek::preventivi {

using namespace Qt::StringLiterals;

namespace {

const QString TRATTINO = u"\u2014"_s;

// Chooses the branch of valoreCampo that formats a column. A new value needs its own case there,
// or it falls through to the plain text form.
enum class Genere { Testo, Euro, Percentuale, Data, Numero, Stato, Unita, Riferimento };

// Looked up by column name alone, without the table: a name shared by several tables, such as
// "note", has one label and one format for them all.
struct Campo {
    QString nome;
    QString etichetta;
    Genere genere;
};

// In the order of the quote's form, then the item's, then the contract's.
const QList<Campo>& campi()
{
    // Built once, at the first call. The position in the list is the sort key of righeCronologia,
    // so moving an entry also moves its line in the history.
    static const QList<Campo> CAMPI{
        {u"numero"_s, u"Numero"_s, Genere::Testo},
        {u"stato"_s, u"Stato"_s, Genere::Stato},
        {u"cliente_id"_s, u"Committente"_s, Genere::Riferimento},
        {u"cantiere_id"_s, u"Cantiere"_s, Genere::Riferimento},
        {u"oggetto"_s, u"Oggetto"_s, Genere::Testo},
        {u"data_emissione"_s, u"Data di emissione"_s, Genere::Data},
        {u"data_validita"_s, u"Validità"_s, Genere::Data},
        {u"costo_orario_manodopera"_s, u"Costo orario manodopera"_s, Genere::Euro},
        {u"ricarico_percentuale"_s, u"Ricarico"_s, Genere::Percentuale},
        {u"sconto_percentuale"_s, u"Sconto"_s, Genere::Percentuale},
        {u"aliquota_iva"_s, u"Aliquota IVA"_s, Genere::Percentuale},
        {u"condizioni_pagamento"_s, u"Condizioni di pagamento"_s, Genere::Testo},
        {u"ordine"_s, u"Posizione"_s, Genere::Numero},
        {u"descrizione"_s, u"Descrizione"_s, Genere::Testo},
        {u"listino_voce_id"_s, u"Voce di listino"_s, Genere::Riferimento},
        {u"unita_misura"_s, u"Unità di misura"_s, Genere::Unita},
        {u"quantita"_s, u"Quantità"_s, Genere::Numero},
        {u"costo_unitario_materiale"_s, u"Costo unitario materiale"_s, Genere::Euro},
        {u"ore_manodopera_unitarie"_s, u"Ore di manodopera"_s, Genere::Numero},
        {u"preventivo_id"_s, u"Preventivo"_s, Genere::Riferimento},
        {u"data_firma"_s, u"Data di firma"_s, Genere::Data},
        {u"data_inizio"_s, u"Inizio lavori"_s, Genere::Data},
        {u"data_fine"_s, u"Fine lavori"_s, Genere::Data},
        {u"durata_giorni"_s, u"Durata in giorni"_s, Genere::Numero},
        {u"importo"_s, u"Importo"_s, Genere::Euro},
        {u"imponibile_preventivo"_s, u"Imponibile del preventivo"_s, Genere::Euro},
        {u"oneri_sicurezza"_s, u"Oneri della sicurezza"_s, Genere::Euro},
        {u"modalita_pagamento"_s, u"Modalità di pagamento"_s, Genere::Testo},
        {u"clausole"_s, u"Clausole"_s, Genere::Testo},
        {u"note"_s, u"Note"_s, Genere::Testo},
    };
    return CAMPI;
}

qsizetype posizioneCampo(const QString& nome)
{
    const auto& elenco = campi();
    const auto trovato = std::find_if(elenco.cbegin(), elenco.cend(),
                                      [&nome](const Campo& c) { return c.nome == nome; });
    // -1 marks an unknown column. Callers test for it before indexing campi(), and the sort in
    // righeCronologia relies on it being negative.
    return trovato == elenco.cend() ? -1 : trovato - elenco.cbegin();
}

// Kept by the database, never a change the user made.
bool campoDiServizio(const QString& nome)
{
    static const QSet<QString> SERVIZIO{u"id"_s, u"creato_da"_s, u"creato_il"_s, u"modificato_da"_s,
                                        u"modificato_il"_s};
    return SERVIZIO.contains(nome);
}

// The plain form, for free text and for values that do not fit their column's format. Null, arrays
// and objects have no such form and give the dash.
QString testoDi(const QJsonValue& valore)
{
    switch (valore.type()) {
    case QJsonValue::String:
        return valore.toString();
    case QJsonValue::Double:
        return numero(valore.toDouble());
    case QJsonValue::Bool:
        return valore.toBool() ? u"Sì"_s : u"No"_s;
    default:
        return TRATTINO;
    }
}

std::optional<double> numeroDi(const QJsonValue& valore)
{
    if (valore.isDouble())
        return valore.toDouble();
    // numeric columns may come as text from the engine.
    bool letto = false;
    // Reads the C notation whatever the user's locale: "12.50" gives 12.5, while "12,50" or an
    // empty text gives nothing. The flag is what tells a real zero from a failed reading.
    const double n = valore.toString().toDouble(&letto);
    return letto ? std::optional<double>(n) : std::nullopt;
}

QString descrizioneDi(const QJsonObject& riga)
{
    const QJsonValue descrizione = riga.value(u"descrizione");
    return descrizione.isString() ? descrizione.toString().trimmed() : QString();
}

// How an inserted or deleted row is named: its description, number or nothing.
QString righeIntere(const ModificaRegistrata& m)
{
    const bool inserita = m.operazione == u"inserimento";
    // Only one side holds the row: the state after an insertion, the state before a deletion.
    const QJsonObject riga = inserita ? m.dopo : m.prima;
    if (m.tabella == u"vomar_preventivo_voci")
        return (inserita ? u"Voce aggiunta: %1"_s : u"Voce eliminata: %1"_s)
            .arg(descrizioneDi(riga));
    if (m.tabella == u"vomar_preventivi")
        return inserita ? u"Preventivo creato"_s : u"Preventivo eliminato"_s;
    // toString() gives an empty text when the row has no such column or it is not a string; the
    // line then ends at the action, without a colon.
    const QString numeroRiga = riga.value(u"numero").toString();
    const QString nome = nomeTabella(m.tabella);
    const QString azione = inserita ? u"%1 creato"_s.arg(nome) : u"%1 eliminato"_s.arg(nome);
    // Both arguments go in one arg() call, so a "%1" inside the number would stay as text instead
    // of being replaced in turn.
    return numeroRiga.isEmpty() ? azione : u"%1: %2"_s.arg(azione, numeroRiga);
}

} // namespace

QString nomeTabella(const QString& tabella)
{
    if (tabella == u"vomar_preventivi")
        return u"Preventivo"_s;
    if (tabella == u"vomar_preventivo_voci")
        return u"Voce"_s;
    if (tabella == u"vomar_contratti")
        return u"Contratto"_s;
    return tabella;
}

QString nomeCampo(const QString& campo)
{
    const qsizetype i = posizioneCampo(campo);
    if (i >= 0)
        return campi()[i].etichetta;
    QString parole = campo;
    parole.replace(u'_', u' ');
    parole = parole.simplified();
    // A name made only of underscores is empty after simplified(), and an empty text has no first
    // character to raise.
    if (!parole.isEmpty())
        parole[0] = parole[0].toUpper();
    return parole;
}

QString valoreCampo(const QString& campo, const QJsonValue& valore)
{
    // Undefined is what a QJsonObject returns for a key it lacks, so a column recorded on one side
    // only gets the dash on the other. The test comes first so that an empty reference is not
    // shown as "impostato".
    if (valore.isNull() || valore.isUndefined())
        return TRATTINO;
    const qsizetype i = posizioneCampo(campo);
    const Genere genere = i >= 0 ? campi()[i].genere : Genere::Testo;
    switch (genere) {
    case Genere::Euro:
        // A value that does not read as a number is shown as it stands rather than lost; the same
        // holds for the other numeric kinds.
        return numeroDi(valore) ? euro(numeroDi(valore)) : testoDi(valore);
    case Genere::Percentuale:
        return numeroDi(valore) ? percentuale(numeroDi(valore)) : testoDi(valore);
    case Genere::Numero:
        return numeroDi(valore) ? numero(numeroDi(valore)) : testoDi(valore);
    case Genere::Data:
        return valore.isString() ? data(valore.toString()) : testoDi(valore);
    case Genere::Stato:
        // A state the enumeration does not know keeps its stored text.
        if (const auto stato = daTesto<StatoPreventivo>(valore.toString()))
            return etichettaStato(*stato);
        return testoDi(valore);
    case Genere::Unita:
        if (const auto unita = daTesto<UnitaMisura>(valore.toString()))
            return etichettaUnita(*unita);
        return testoDi(valore);
    case Genere::Riferimento:
        // An id says nothing to a reader: only that there is one now.
        return u"impostato"_s;
    case Genere::Testo:
        break;
    }
    return testoDi(valore);
}

QList<RigaCronologia> righeCronologia(const QList<ModificaRegistrata>& modifiche,
                                      const QHash<QString, QString>& descrizioniVoci)
{
    // The newest description known for each item: the items as last read, else the newest entry
    // that carries one (the list comes newest first).
    QHash<QString, QString> descrizioni = descrizioniVoci;
    for (const ModificaRegistrata& m : modifiche) {
        // The first description found wins: one passed by the caller stays, and among the entries
        // the earliest in the list does.
        if (m.tabella != u"vomar_preventivo_voci" || descrizioni.contains(m.rigaId))
            continue;
        // A deletion has its row only in `prima`. A change that left the description alone has
        // none in `dopo`, so the search goes on to later entries in the list.
        const QString descrizione =
            descrizioneDi(m.operazione == u"eliminazione" ? m.prima : m.dopo);
        if (!descrizione.isEmpty())
            descrizioni.insert(m.rigaId, descrizione);
    }

    QList<RigaCronologia> righe;
    for (const ModificaRegistrata& m : modifiche) {
        RigaCronologia base;
        base.quando = dataOra(m.quando);
        // A name of blanks only counts as unknown.
        base.chi = m.autore && !m.autore->trimmed().isEmpty() ? m.autore->trimmed() : TRATTINO;
        // Whole-row entries end here with `da` and `a` left empty; from here on the entry is a
        // change.
        if (m.operazione != u"modifica") {
            base.cosa = righeIntere(m);
            righe.append(base);
            continue;
        }
        QString elemento = nomeTabella(m.tabella);
        const QString descrizione = descrizioni.value(m.rigaId);
        // An item with no description found keeps the plain "Voce".
        if (m.tabella == u"vomar_preventivo_voci" && !descrizione.isEmpty())
            elemento = u"Voce «%1»"_s.arg(descrizione);

        // The union of both sides, each column once, so that one present only before or only after
        // still gets its line. An entry that touched nothing but service columns leaves the list
        // empty and produces no line.
        QStringList colonne;
        for (auto it = m.dopo.begin(); it != m.dopo.end(); ++it) {
            if (!campoDiServizio(it.key()))
                colonne.append(it.key());
        }
        for (auto it = m.prima.begin(); it != m.prima.end(); ++it) {
            if (!campoDiServizio(it.key()) && !colonne.contains(it.key()))
                colonne.append(it.key());
        }
        // Known columns in the form's order, the others after them by name.
        std::stable_sort(colonne.begin(), colonne.end(), [](const QString& a, const QString& b) {
            // The cast turns the -1 of an unknown column into the greatest value, which puts it
            // last. With sconto_percentuale, zeta and oggetto changed, the positions are 9, -1 and
            // 4, so the order is oggetto, sconto_percentuale, zeta.
            const auto pa = static_cast<std::size_t>(posizioneCampo(a));
            const auto pb = static_cast<std::size_t>(posizioneCampo(b));
            return pa != pb ? pa < pb : a < b;
        });
        for (const QString& colonna : colonne) {
            // Copied from `base`, so the lines of one entry share its time and author.
            RigaCronologia riga = base;
            riga.cosa = u"%1 · %2"_s.arg(elemento, nomeCampo(colonna));
            riga.da = valoreCampo(colonna, m.prima.value(colonna));
            riga.a = valoreCampo(colonna, m.dopo.value(colonna));
            righe.append(riga);
        }
    }
    return righe;
}

} // namespace orvek::preventivi

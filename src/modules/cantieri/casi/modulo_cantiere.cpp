/*
 * Turns a stored site into the dialog's editable texts and back, and checks those texts.
 * moduloDaCantiere fills the form, controllaModulo looks for a reason to refuse it, and
 * datiDaModulo builds what is written. datiDaModulo does not run the checks itself, so a caller
 * that needs them must call controllaModulo first. A separate path judges whether an employee's
 * documents bar him from the site.
 */
#include "modules/cantieri/casi/modulo_cantiere.h"

#include "modules/anagrafica/domain/moduli.h"
#include "modules/cantieri/domain/conformita.h"

#include <QLocale>

#include <cmath>

namespace orvek::cantieri {

namespace {

std::optional<QString> testoONull(const QString& testo)
{
    const QString pulito = testo.trimmed();
    if (pulito.isEmpty())
        return std::nullopt;
    return pulito;
}

// Unlike testoONull it does not trim: ids and dates pass through exactly as the form holds them.
std::optional<QString> idONull(const QString& id)
{
    if (id.isEmpty())
        return std::nullopt;
    return id;
}

PersonaCantiereInput personaDi(const anagrafica::DipendenteElenco& d, QStringList ruoli)
{
    PersonaCantiereInput persona{.id = d.id,
                                 .nome = nomeDipendente(d),
                                 .genere = GenerePersona::Dipendente,
                                 .ruoli = std::move(ruoli),
                                 .documenti = {}};
    for (const auto& documento : d.documenti)
        persona.documenti.push_back({documento.id, documento.tipo, documento.data_scadenza});
    return persona;
}

} // namespace

std::optional<double> importoDaTesto(const QString& testo)
{
    const QString pulito = testo.trimmed();
    if (pulito.isEmpty())
        return std::nullopt;
    QString numero = pulito;
    numero.remove(u'.');
    // "1.234,50" has become "1234,50" and now reads "1234.50". Only the first comma changes, so
    // "1,2,3" becomes "1.2,3", fails to parse and gives 0.
    if (const qsizetype virgola = numero.indexOf(u','); virgola >= 0)
        numero[virgola] = u'.';
    bool ok = false;
    const double valore = numero.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(valore))
        return 0.0;
    return valore;
}

QString testoImporto(std::optional<double> importo)
{
    if (!importo)
        return {};
    QString testo = QString::number(*importo, 'g', QLocale::FloatingPointShortest);
    // Very large or very small amounts would come out in exponent form.
    if (testo.contains(u'e'))
        testo = QString::number(*importo, 'f', 2);
    // The comma is needed for the way back: importoDaTesto drops dots, so "1234.5" would return as
    // 12345, while "1234,5" returns as 1234.5.
    testo.replace(u'.', u',');
    return testo;
}

// The customer's and foreman's ids come from the site's own field first, then from the loaded
// record, and are empty when neither is there.
ModuloCantiere moduloDaCantiere(const CantiereDettaglio& c)
{
    return {.codice = c.codice,
            .denominazione = c.denominazione,
            .clienteId = c.cliente_id.value_or(c.cliente ? c.cliente->id : QString()),
            .stato = c.stato,
            .indirizzo = c.indirizzo.value_or(QString()),
            .comune = c.comune.value_or(QString()),
            .provincia = c.provincia.value_or(QString()),
            .dataInizio = c.data_inizio.value_or(QString()),
            .dataFinePrevista = c.data_fine_prevista.value_or(QString()),
            .importo = testoImporto(c.importo_contrattuale),
            .responsabileId =
                c.responsabile_id.value_or(c.responsabile ? c.responsabile->id : QString()),
            .direttoreLavori = c.direttore_lavori.value_or(QString()),
            .note = c.note.value_or(QString())};
}

// Code and name stay plain strings even when empty; the other texts, ids and dates become null.
DatiCantiere datiDaModulo(const ModuloCantiere& m)
{
    return {.codice = m.codice.trimmed(),
            .denominazione = m.denominazione.trimmed(),
            .cliente_id = idONull(m.clienteId),
            .stato = m.stato,
            .indirizzo = testoONull(m.indirizzo),
            .comune = testoONull(m.comune),
            .provincia = testoONull(m.provincia),
            .data_inizio = idONull(m.dataInizio),
            .data_fine_prevista = idONull(m.dataFinePrevista),
            .importo_contrattuale = importoDaTesto(m.importo),
            .responsabile_id = idONull(m.responsabileId),
            .direttore_lavori = testoONull(m.direttoreLavori),
            .note = testoONull(m.note)};
}

std::optional<QString> controllaModulo(const ModuloCantiere& m)
{
    if (m.codice.trimmed().isEmpty() || m.denominazione.trimmed().isEmpty())
        return MESSAGGIO_OBBLIGATORI;
    // Comparing as text works because YYYY-MM-DD sorts in calendar order. Equal dates pass, and
    // one missing date skips the check.
    if (!m.dataInizio.isEmpty() && !m.dataFinePrevista.isEmpty() &&
        m.dataFinePrevista < m.dataInizio)
        return MESSAGGIO_DATE;
    return anagrafica::motivoProvincia(m.provincia);
}

QString messaggioCapocantiereBloccato(const QString& nome)
{
    return nome + QStringLiteral(": documenti obbligatori non in regola.");
}

QString nomeDipendente(const Dipendente& d)
{
    return d.cognome + u' ' + d.nome;
}

bool accessoBloccato(const anagrafica::DipendenteElenco& d, QStringList ruoli, const QString& oggi)
{
    return valutaPersonaCantiere(personaDi(d, std::move(ruoli)), oggi).bloccaAccesso;
}

} // namespace orvek::cantieri

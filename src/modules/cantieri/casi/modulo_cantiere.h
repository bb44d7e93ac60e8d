#pragma once

#include "modules/anagrafica/data/proiezioni.h"
#include "modules/cantieri/data/proiezioni.h"
#include "modules/cantieri/data/scritture.h"
#include "shared/records/enumerazioni.h"

#include <QString>
#include <QStringList>

#include <optional>

// The site dialog's form as texts, and the conversions between it and what is stored.
namespace orvek::cantieri {

struct ModuloCantiere {
    QString codice;
    QString denominazione;
    // Empty: no customer.
    QString clienteId;
    StatoCantiere stato = StatoCantiere::Pianificato;
    QString indirizzo;
    QString comune;
    QString provincia;
    // YYYY-MM-DD or empty.
    QString dataInizio;
    QString dataFinePrevista;
    // As typed, Italian style: "1.234,50".
    QString importo;
    // Empty: no foreman.
    QString responsabileId;
    QString direttoreLavori;
    QString note;
};

inline const QString MESSAGGIO_OBBLIGATORI =
    QStringLiteral("Codice e denominazione sono obbligatori.");
inline const QString MESSAGGIO_DATE =
    QStringLiteral("La fine prevista non può precedere l’inizio.");

// Empty after trimming gives nothing; otherwise the dots (thousands) go, the first comma becomes
// the decimal point, and what does not read as a number gives 0.
std::optional<double> importoDaTesto(const QString& testo);
// The stored amount as the field shows it: plain digits, a decimal comma, no grouping.
QString testoImporto(std::optional<double> importo);

// The form filled from a site as the site page holds it.
ModuloCantiere moduloDaCantiere(const CantiereDettaglio& cantiere);
// What is written: texts trimmed, empty ones as null.
DatiCantiere datiDaModulo(const ModuloCantiere& modulo);

// The first of the form's own checks that fails: the required texts, the dates, then the
// province's abbreviation.
std::optional<QString> controllaModulo(const ModuloCantiere& modulo);

// "{nome}: documenti obbligatori non in regola."
QString messaggioCapocantiereBloccato(const QString& nome);

// "Cognome Nome", as the dialog lists the people.
QString nomeDipendente(const Dipendente& dipendente);

// Whether the employee's documents, as of `oggi`, keep him off the site in these roles (none: as
// a worker; the foreman's role asks for its own documents too).
bool accessoBloccato(const anagrafica::DipendenteElenco& dipendente, QStringList ruoli,
                     const QString& oggi);

} // namespace orvek::cantieri

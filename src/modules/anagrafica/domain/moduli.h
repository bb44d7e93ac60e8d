#pragma once

#include "shared/records/enumerazioni.h"

#include <QString>
#include <QStringView>

#include <optional>

// How the personnel dialogs read their fields and what they refuse, apart from the widgets.
namespace orvek::anagrafica {

enum class GenereIntestatario { Dipendente, Subappaltatore };

inline const QString MESSAGGIO_NOME_COGNOME = QStringLiteral("Nome e cognome sono obbligatori.");
inline const QString MESSAGGIO_RAGIONE_SOCIALE =
    QStringLiteral("La ragione sociale è obbligatoria.");
inline const QString MESSAGGIO_PARTITA_IVA =
    QStringLiteral("La partita IVA deve essere di 11 cifre.");
inline const QString MESSAGGIO_PARTITA_IVA_CONTROLLO =
    QStringLiteral("La partita IVA non è valida: la cifra di controllo non corrisponde.");
inline const QString MESSAGGIO_SCADENZA_OBBLIGATORIA =
    QStringLiteral("La data di scadenza è obbligatoria.");
inline const QString MESSAGGIO_SCADENZA_PRIMA_EMISSIONE =
    QStringLiteral("La scadenza non può precedere l’emissione.");
inline const QString MESSAGGIO_CARICAMENTO_FALLITO =
    QStringLiteral("Caricamento del file non riuscito.");

// The hourly cost as sent: nothing for an empty field, else the number typed with a decimal
// comma, 0 when the text is no number ("1.234,5" included: no guessing at thousands).
std::optional<double> costoOrarioDaTesto(const QString& testo);
// 32.5 → "32,5"; empty for nothing.
QString testoCostoOrario(std::optional<double> costo);

// Why a subcontractor's VAT number cannot be saved, or nothing: empty is fine, else eleven
// digits once the blanks around are gone, the last one their check digit.
std::optional<QString> motivoPartitaIva(const QString& testo);
// Why a province cannot be saved, or nothing: empty is fine, else one of the official
// abbreviations, in any case.
std::optional<QString> motivoProvincia(const QString& testo);

// Why an employee's tax code cannot be saved, or nothing: empty is fine (the dialog keeps the
// stored one), else a person's code with its check character, in any case.
std::optional<QString> motivoCodiceFiscale(const QString& testo);

// The reason a document cannot be saved with these dates (ISO texts, empty when not given), or
// nothing. Equal dates are fine.
std::optional<QString> motivoDateDocumento(const QString& emissione, const QString& scadenza);

// The hint under the note of a document of this type; empty for types without one.
QString suggerimentoNote(TipoDocumento tipo);

// "DURC (obbligatorio operativo) — preavviso 45 gg": a type as the document dialog offers it to
// a holder of this kind.
QString etichettaOpzioneTipo(TipoDocumento tipo, GenereIntestatario genere);
bool obbligatorioPer(TipoDocumento tipo, GenereIntestatario genere);

// The type a new document of this holder starts with.
TipoDocumento tipoPredefinito(GenereIntestatario genere);

// Whether a stored file is shown as a picture: neither its address nor its name says PDF.
bool anteprimaImmagine(QStringView indirizzo, const std::optional<QString>& nomeFile);

} // namespace orvek::anagrafica

/*
 * Reads and checks the text of the personnel dialogs' fields and supplies the wording of the
 * document dialog, without touching a widget or keeping any state. The motivo functions share one
 * convention: they return the message to show, or nothing when the field can be saved. An empty
 * field passes in all of them except for a document's expiry date.
 */
#include "modules/anagrafica/domain/moduli.h"

#include "modules/anagrafica/domain/scadenze.h"
#include "shared/lib/codici_fiscali.h"
#include "shared/lib/conversioni.h"

#include <algorithm>

namespace orvek::anagrafica {

std::optional<double> costoOrarioDaTesto(const QString& testo)
{
    // A field holding only blanks counts as empty, which keeps "no cost given" apart from a cost
    // of 0.
    if (testo.trimmed().isEmpty())
        return std::nullopt;
    return numerico(testo);
}

QString testoCostoOrario(std::optional<double> costo)
{
    // Tests whether a cost is present, not its value: a cost of 0 is still written out as a
    // number.
    return costo ? orvek::testo(*costo) : QString();
}

std::optional<QString> motivoPartitaIva(const QString& testo)
{
    const QString pulita = testo.trimmed();
    if (pulita.isEmpty())
        return std::nullopt;
    // Compares with '0' to '9' because QChar::isDigit would also accept the digits of other
    // scripts. Ten digits, or eleven characters with a letter among them, get this message, so
    // partitaIvaValida only sees eleven plain digits.
    if (pulita.size() != 11 ||
        !std::all_of(pulita.begin(), pulita.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return MESSAGGIO_PARTITA_IVA;
    if (!partitaIvaValida(pulita))
        return MESSAGGIO_PARTITA_IVA_CONTROLLO;
    return std::nullopt;
}

std::optional<QString> motivoProvincia(const QString& testo)
{
    const QString pulita = testo.trimmed();
    if (pulita.isEmpty() || siglaProvinciaValida(pulita))
        return std::nullopt;
    // The length picks the message: "Brescia" is told to use an abbreviation, while "xx" is told
    // that XX is not a province.
    if (pulita.size() != 2)
        return QStringLiteral("Indica la sigla di due lettere della provincia (es. BS).");
    return QStringLiteral("%1 non è la sigla di una provincia italiana (es. BS).")
        .arg(pulita.toUpper());
}

std::optional<QString> motivoCodiceFiscale(const QString& testo)
{
    // Raised to upper case before the check, so a code typed in small letters is accepted.
    const QString pulito = testo.trimmed().toUpper();
    if (pulito.isEmpty())
        return std::nullopt;
    return motivoCodiceFiscalePersona(pulito);
}

std::optional<QString> motivoDateDocumento(const QString& emissione, const QString& scadenza)
{
    // The missing expiry is reported first, so the comparison below always has an expiry to work
    // with.
    if (scadenza.isEmpty())
        return MESSAGGIO_SCADENZA_OBBLIGATORIA;
    // ISO texts compare as the days they name.
    if (!emissione.isEmpty() && scadenza < emissione)
        return MESSAGGIO_SCADENZA_PRIMA_EMISSIONE;
    return std::nullopt;
}

QString suggerimentoNote(TipoDocumento tipo)
{
    switch (tipo) {
    case TipoDocumento::Tesserino:
        return QStringLiteral("Art. 18 D.Lgs. 81/2008: tesserino con foto e dati del lavoratore.");
    case TipoDocumento::VisitaMedica:
        return QStringLiteral("Idoneità alla mansione rilasciata dal medico competente.");
    case TipoDocumento::FormazioneBase:
    case TipoDocumento::AttestatoSicurezza:
        return QStringLiteral("Accordo Stato-Regioni / formazione per il settore edile.");
    // A type without a case of its own gets no hint, and the default also keeps the compiler quiet
    // when a new type is added.
    default:
        return {};
    }
}

bool obbligatorioPer(TipoDocumento tipo, GenereIntestatario genere)
{
    // The same type can differ by holder: Tesserino is mandatory for an employee and not for a
    // subcontractor, Durc the other way round.
    if (genere == GenereIntestatario::Dipendente)
        return std::ranges::find(DOCUMENTI_OBBLIGATORI_DIPENDENTE, tipo) !=
               DOCUMENTI_OBBLIGATORI_DIPENDENTE.end();
    return std::ranges::find(DOCUMENTI_OBBLIGATORI_SUBAPPALTATORE, tipo) !=
           DOCUMENTI_OBBLIGATORI_SUBAPPALTATORE.end();
}

QString etichettaOpzioneTipo(TipoDocumento tipo, GenereIntestatario genere)
{
    QString etichetta = etichettaTipoDocumento(tipo);
    if (obbligatorioPer(tipo, genere))
        etichetta += QStringLiteral(" (obbligatorio operativo)");
    // The two suffixes are independent: Durc offered to an employee reads "DURC — preavviso 45
    // gg", without the mandatory mark.
    if (const auto giorni = giorniPreavviso(tipo))
        etichetta += QStringLiteral(" — preavviso %1 gg").arg(*giorni);
    return etichetta;
}

TipoDocumento tipoPredefinito(GenereIntestatario genere)
{
    // Both defaults belong to the mandatory list of their holder.
    return genere == GenereIntestatario::Dipendente ? TipoDocumento::Tesserino
                                                    : TipoDocumento::Durc;
}

bool anteprimaImmagine(QStringView indirizzo, const std::optional<QString>& nomeFile)
{
    // Searches the whole address because more text may follow the extension, whereas the file name
    // below must end with it. Without a file name the address alone decides.
    if (indirizzo.toString().toLower().contains(u".pdf"))
        return false;
    return !(nomeFile && nomeFile->endsWith(u".pdf", Qt::CaseInsensitive));
}

} // namespace orvek::anagrafica

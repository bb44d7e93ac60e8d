#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

#include <optional>

// The Italian forms in which every screen and document shows amounts, numbers and dates.
namespace orvek {

// 1234.5 → "1.234,50 €" (no-break space before the sign); missing → "0,00 €".
QString euro(std::optional<double> valore);
// Up to three decimals, none when not needed: 1234.5678 → "1.234,568"; missing → "0".
QString numero(std::optional<double> valore);
// Up to two decimals followed by "%": 12.5 → "12,5%"; missing → "—".
QString percentuale(std::optional<double> valore);
// "2026-03-02" → "02/03/2026"; missing or unreadable → "—".
QString data(const std::optional<QString>& testo);
// "2026-03-02" → "2 marzo 2026"; missing or unreadable → "—".
QString dataEstesa(const std::optional<QString>& testo);
// A moment the backend wrote (ISO 8601 with its offset, any fraction of a second:
// "2026-03-12T13:05:00.123456+00:00") as "12/03/2026 alle 14:05" in local time; unreadable → "".
QString dataOra(QStringView momento);
// "Ultima modifica: Marco Bianchi, 12/03/2026 alle 14:05"; empty unless both the author and a
// readable moment are known (rows the seed wrote have no author).
QString ultimaModifica(const std::optional<QString>& autore, const std::optional<QString>& quando);

// Today's local date as YYYY-MM-DD.
QString oggiIso();
// Whole days from today to the date, negative in the past; unreadable → 0.
int giorniDaOggi(QStringView testo);
// "oggi", "domani", "ieri", "fra N giorni", "scaduto da N giorni".
QString scadenzaRelativa(QStringView testo);

// The calendar day that a date text begins with (YYYY-MM-DD, anything may follow), with
// out-of-range months and days rolling over as calendar arithmetic does (2026-13-01 is
// 2027-01-01); nothing when the text does not begin with such a date.
std::optional<QDate> leggiDataIso(QStringView testo);
// Days from one local midnight to the other, rounded, so that a daylight-saving change
// between the two does not alter the count.
int giorniFra(QDate da, QDate a);
// YYYY-MM-DD of a calendar day.
QString isoDa(QDate giorno);

// While one lives on a thread, giorniFra there remembers the local midnight of each day it has
// met: a screen that judges thousands of expiry dates at once (the personnel page) asks the
// system's time zone once per distinct day instead of several times per date. Nested ones share
// the outermost memory.
class MemoriaMezzanotti {
public:
    MemoriaMezzanotti();
    ~MemoriaMezzanotti();
    MemoriaMezzanotti(const MemoriaMezzanotti&) = delete;
    MemoriaMezzanotti& operator=(const MemoriaMezzanotti&) = delete;

private:
    bool m_prima;
};

} // namespace orvek

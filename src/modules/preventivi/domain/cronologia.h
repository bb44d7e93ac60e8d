#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// A quote's history in words: the entries the database records for the quote, its items and its
// contract, turned into the lines the owner reads.
namespace orvek::preventivi {

// One recorded change, as the history table keeps it.
struct ModificaRegistrata {
    // "vomar_preventivi", "vomar_preventivo_voci", "vomar_contratti".
    QString tabella;
    QString rigaId;
    // "inserimento", "modifica" or "eliminazione".
    QString operazione;
    // Only the changed columns for a change; the whole row before a deletion and after an
    // insertion; empty where there is none.
    QJsonObject prima;
    QJsonObject dopo;
    // The display name of who made it; unknown without a session.
    std::optional<QString> autore;
    // ISO 8601 with its offset.
    QString quando;
};

// One line of the list: a change of several columns gives one line per column.
struct RigaCronologia {
    // "12/03/2026 alle 14:05", local time.
    QString quando;
    // The author's name, "—" when unknown.
    QString chi;
    // "Preventivo · Sconto", "Voce «Scavo» · Quantità", "Voce aggiunta: Scavo", …
    QString cosa;
    // The values as the screens show them (euro, dd/mm/yyyy, state labels, …); "—" for none.
    // Both empty for an insertion or a deletion.
    QString da;
    QString a;

    friend bool operator==(const RigaCronologia&, const RigaCronologia&) = default;
};

// The table as a word: "Preventivo", "Voce", "Contratto"; another table by its name.
QString nomeTabella(const QString& tabella);
// The column in words: "sconto_percentuale" → "Sconto"; an unknown one from its name
// ("campo_nuovo" → "Campo nuovo").
QString nomeCampo(const QString& campo);
// A column's value as the screens show it.
QString valoreCampo(const QString& campo, const QJsonValue& valore);

// The lines of `modifiche`, in their order, each change's columns in the order of the quote's
// form. An item changed is named by its description: from the history itself (its insertion,
// deletion or a change of description) or else from `descrizioniVoci` (item id → description,
// the items as last read).
QList<RigaCronologia> righeCronologia(const QList<ModificaRegistrata>& modifiche,
                                      const QHash<QString, QString>& descrizioniVoci = {});

} // namespace orvek::preventivi

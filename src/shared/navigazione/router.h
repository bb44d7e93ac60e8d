#pragma once

#include <QObject>
#include <QString>

#include <optional>
#include <vector>

namespace orvek::navigazione {

// Where the program is: the current path with its navigation state, over a back stack.
class Router : public QObject {
    Q_OBJECT

public:
    explicit Router(const QString& iniziale = QStringLiteral("/"), QObject* parent = nullptr);

    struct Voce {
        QString percorso;
        // Where the signed-in guard found the user before sending them to the login page.
        std::optional<QString> from;
    };

    const QString& percorso() const { return m_voci.back().percorso; }
    const std::optional<QString>& from() const { return m_voci.back().from; }
    qsizetype profondita() const { return static_cast<qsizetype>(m_voci.size()); }

    // Moves to `percorso`, on a new entry or in place of the current one. Moving to the path
    // already shown with the same state changes nothing.
    void vai(const QString& percorso, bool sostituisci = false,
             std::optional<QString> from = std::nullopt);
    bool puoTornare() const { return m_voci.size() > 1; }
    void indietro();

Q_SIGNALS:
    void cambiato();

private:
    std::vector<Voce> m_voci;
};

// The one router of the program, installed at start-up.
void impostaRouter(Router* router);
// Throws std::logic_error when none is installed: a programming error.
Router& router();

} // namespace orvek::navigazione

#pragma once

#include "modules/preventivi/data/proiezioni.h"
#include "modules/preventivi/data/scritture.h"
#include "shared/ui/card.h"

#include <optional>

namespace orvek::ui {
class Textarea;
}

namespace orvek::preventivi::editor {

// The card "Oggetto e note": each text is saved when the user leaves its field.
class CardOggettoNote : public ui::Card {
    Q_OBJECT

public:
    explicit CardOggettoNote(QWidget* genitore = nullptr);

    // The texts are filled again only when the quote, its subject or its note has changed, so
    // that a refresh caused by another write leaves what is being typed alone.
    void imposta(const PreventivoDettaglio& preventivo);

    ui::Textarea* oggetto() const { return m_oggetto; }
    ui::Textarea* note() const { return m_note; }

Q_SIGNALS:
    void salva(const orvek::preventivi::ModificheParametri& modifiche);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void lasciaOggetto();
    void lasciaNote();

    ui::Textarea* m_oggetto;
    ui::Textarea* m_note;
    struct Riempiti {
        QString id;
        QString oggetto;
        std::optional<QString> note;
        friend bool operator==(const Riempiti&, const Riempiti&) = default;
    };
    std::optional<Riempiti> m_riempiti;
};

} // namespace orvek::preventivi::editor

#pragma once

#include "shared/ui/simboli.h"

#include <QElapsedTimer>
#include <QIcon>
#include <QPushButton>
#include <QTimer>

#include <optional>

namespace orvek::ui {

enum class VarianteButton { Primario, Secondario, Fantasma, Pericolo, Scuro };
enum class DimensioneButton { Sm, Md, Lg };

// The push button of every screen. While busy it cannot be pressed, whatever its enabled
// flag says, and a spinning ring takes the place of the left icon.
//
// The label and its icons are drawn here rather than by the style: the style puts a fixed,
// thinner gap between icon and label and knows nothing of an icon after the label.
class Button : public QPushButton {
    Q_OBJECT

public:
    explicit Button(const QString& etichetta, QWidget* genitore = nullptr);
    Button(const QString& etichetta, VarianteButton variante,
           DimensioneButton dimensione = DimensioneButton::Md, QWidget* genitore = nullptr);

    VarianteButton variante() const { return m_variante; }
    DimensioneButton dimensione() const { return m_dimensione; }

    // An icon before the label. A symbol is drawn in the label's colour and follows it through
    // hover and disabled states; any other icon is drawn as given.
    void impostaIconaSinistra(const QIcon& icona);
    void impostaIconaSinistra(Simbolo simbolo);
    // The same, after the label ("Personale →").
    void impostaIconaDestra(const QIcon& icona);
    void impostaIconaDestra(Simbolo simbolo);

    bool inCaricamento() const { return m_inCaricamento; }
    void impostaInCaricamento(bool inCaricamento);

    // The colour of the label for the current variant and state, used by ring and symbols.
    QColor coloreTesto() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    bool hitButton(const QPoint& punto) const override;
    void keyPressEvent(QKeyEvent* evento) override;
    void keyReleaseEvent(QKeyEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    struct Icona {
        QIcon icona;
        std::optional<Simbolo> simbolo;
        bool presente() const { return simbolo || !icona.isNull(); }
    };
    struct Disposizione {
        QRect sinistra, testo, destra;
    };

    void aggiornaAspetto();
    bool haIconaSinistra() const;
    int larghezzaTesto() const;
    int larghezzaContenuto() const;
    Disposizione disponi() const;
    void disegnaIcona(QPainter& pittore, const Icona& icona, const QRect& area,
                      const QColor& colore) const;

    VarianteButton m_variante = VarianteButton::Primario;
    DimensioneButton m_dimensione = DimensioneButton::Md;
    bool m_inCaricamento = false;
    bool m_abilitatoPrima = true;
    Icona m_sinistra;
    Icona m_destra;
    QTimer m_giro;
    QElapsedTimer m_tempo;
};

} // namespace orvek::ui

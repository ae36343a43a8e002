// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class QEvent;

// Holds the user's input back while it lives (a query waits in a local event
// loop that must not run the user's clicks and keys in the middle of it) and
// delivers it, in order, once it is gone. A request to close a window is not
// held back, so closing never waits for the network.
class RetencionEntrada : public QObject
{
    Q_OBJECT

public:
    RetencionEntrada();
    ~RetencionEntrada() override;
    RetencionEntrada(const RetencionEntrada &) = delete;
    RetencionEntrada &operator=(const RetencionEntrada &) = delete;

    // Forgets what it holds: nothing is delivered afterwards.
    void descartar();

protected:
    bool eventFilter(QObject *destino, QEvent *evento) override;

private:
    struct Retenido
    {
        QPointer<QObject> destino;
        std::unique_ptr<QEvent> evento;
    };
    std::vector<Retenido> retenidos;
};

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class QDeadlineTimer;
class QLocalServer;
class QLocalSocket;
class QLockFile;

// One copy of Clima per working folder: two copies in one folder would both
// query the service and both rewrite the same files. The first start owns the
// folder through a lock file and listens on a local socket, both in a
// folder of the user's own and named after the folder's canonical path; a later
// start asks it to bring its window to the front, waits for its answer and
// leaves.
class InstanciaUnica : public QObject
{
    Q_OBJECT

public:
    // How long a later start waits for the owner's answer. The owner's event
    // loop may stand still for a moment (a report file held by a reader, a
    // durable write), and on Windows the request itself is only taken once
    // that loop runs again.
    static constexpr int ESPERA_RESPUESTA_MS = 5'000;

    // Decides at once, for `carpeta` (the working folder); a later start waits
    // at most `espera_ms` for the owner and hands it `ficha`, the activation
    // token its launcher gave it (none when empty).
    explicit InstanciaUnica(const QString &carpeta, const QByteArray &ficha = {},
                            int espera_ms = ESPERA_RESPUESTA_MS, QObject *parent = nullptr);
    ~InstanciaUnica() override;

    // True when this start is to open the window: it owns the folder, or the
    // user has no folder of its own to agree on one in (a window is better than
    // none). False when a live copy owns the folder: this start leaves.
    bool primera() const;
    // A later start whose request the owner answered. False for one that left
    // because the owner, alive, was busy past the wait or cannot be reached.
    bool atendida() const;

signals:
    // Another start in the same folder asked for the window, with its
    // launcher's activation token `ficha` (empty when it had none). One that
    // asked before anything was connected here is told to the first
    // connection, once the event loop runs: the window then exists.
    void ventana_pedida(const QByteArray &ficha);

protected:
    void connectNotify(const QMetaMethod &senal) override;

private:
    enum class Pedido { Atendido, SinRespuesta, SinDueno };

    void escuchar();
    Pedido pedir_ventana(const QByteArray &pedido, const QDeadlineTimer &plazo) const;
    void atender_conexiones();
    void leer_pedido(QLocalSocket *conexion);
    void avisar_pedido(const QByteArray &pedido, const QByteArray &ficha);

    QString ruta_socket;
    std::unique_ptr<QLockFile> cerrojo;
    QLocalServer *servidor = nullptr;
    bool es_primera = true;
    bool es_atendida = false;
    bool pedido_guardado = false;
    QByteArray ficha_guardada;
    // The requests taken last, each with its start's token.
    QList<QByteArray> atendidos;
};

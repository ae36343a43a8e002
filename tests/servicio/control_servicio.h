// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include <QObject>
#include <QString>

class QTcpServer;

// `servicio_prueba --control`: test services for test programs in other
// processes (the Windows tests under Wine). Listens on 127.0.0.1 for control
// connections (protocolo_control.h); each one is one test service, gone when
// the connection closes.
class ControlServicio : public QObject
{
public:
    explicit ControlServicio(QObject *parent = nullptr);

    // Listens on a free port and writes it into `archivo_puerto`, whole or
    // not at all. False, with `error()`, when either fails.
    bool escuchar(const QString &archivo_puerto);
    QString error() const;

private:
    void aceptar();

    QTcpServer *servidor;
    QString error_archivo;
};

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

// One copy of Clima per working folder: two copies in one folder would both
// query the service and both rewrite the same files. The first start owns the
// folder through a lock file and listens on a local socket, both in a
// folder of the user's own and named after the folder's canonical path; a later
// start asks it to bring its window to the front and leaves.
class InstanciaUnica : public QObject
{
    Q_OBJECT

public:
    // Decides at once, for `carpeta` (the working folder).
    explicit InstanciaUnica(const QString &carpeta, QObject *parent = nullptr);
    ~InstanciaUnica() override;

    // True when this start is to open the window: it owns the folder, or the
    // user has no folder of its own to agree on one in (a window is better than
    // none). False when the owner has been asked to come to the front.
    bool primera() const;

signals:
    // Another start in the same folder asked for the window.
    void ventana_pedida();

private:
    void escuchar();
    bool pedir_ventana() const;
    void atender_conexiones();

    QString ruta_socket;
    std::unique_ptr<QLockFile> cerrojo;
    QLocalServer *servidor = nullptr;
    bool es_primera = true;
};

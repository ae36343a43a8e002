#include "respuesta_prueba.h"

#include <QFile>

QByteArray documento_j1()
{
    QFile archivo(QStringLiteral(":/servicio/documento_j1.json"));
    if (!archivo.open(QIODevice::ReadOnly))
        qFatal("documento_j1.json missing from the test service's resources");
    return archivo.readAll();
}

Respuesta Respuesta::j1(const QByteArray &cuerpo)
{
    return {200, {{"Content-Type", "application/json"}}, cuerpo};
}

Respuesta Respuesta::html(int estado, const QByteArray &cuerpo)
{
    return {estado, {{"Content-Type", "text/html; charset=utf-8"}}, cuerpo};
}

Respuesta Respuesta::redireccion(int estado, const QByteArray &destino)
{
    return {estado, {{"Location", destino}}, {}};
}

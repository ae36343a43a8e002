#!/bin/sh
# Writes the certificates of the local HTTPS test service into DIR:
#   ca.pem, ca.key                  the test CA
#   servidor.pem, servidor.key      localhost and 127.0.0.1, signed by the test CA
#   autofirmado.pem, autofirmado.key  the same names, self-signed: nobody trusts it
#   confianza/                      the CA alone, hashed like /etc/ssl/certs, for a
#                                   program that only trusts the system's folder
# Usage: generar_certificados.sh DIR
set -eu
dir=$1
mkdir -p "$dir/confianza"
cd "$dir"

clave() {
    openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:2048 -quiet -out "$1"
}

clave ca.key
openssl req -x509 -new -key ca.key -out ca.pem -days 3650 -subj "/CN=Clima CA de prueba" \
    -addext "basicConstraints=critical,CA:TRUE" \
    -addext "keyUsage=critical,keyCertSign,cRLSign"

clave servidor.key
openssl req -new -key servidor.key -out servidor.csr -subj "/CN=localhost"
printf '%s\n' \
    "basicConstraints=CA:FALSE" \
    "keyUsage=critical,digitalSignature,keyEncipherment" \
    "extendedKeyUsage=serverAuth" \
    "subjectAltName=DNS:localhost,IP:127.0.0.1" > servidor.ext
openssl x509 -req -in servidor.csr -CA ca.pem -CAkey ca.key -set_serial 2 -days 3650 \
    -extfile servidor.ext -out servidor.pem
rm servidor.csr servidor.ext

clave autofirmado.key
openssl req -x509 -new -key autofirmado.key -out autofirmado.pem -days 3650 -subj "/CN=localhost" \
    -addext "subjectAltName=DNS:localhost,IP:127.0.0.1"

rm -f confianza/*
cp ca.pem confianza/
openssl rehash confianza

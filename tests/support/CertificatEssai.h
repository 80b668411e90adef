#pragma once

#include <QByteArray>

// A certificate that no authority signed, for 127.0.0.1, and its key: a
// server that shows it must be refused (made once with "openssl req -x509
// -newkey rsa:2048 -nodes -days 36500 -subj /CN=127.0.0.1").
namespace CertificatEssai {

inline const QByteArray certificat =
    "-----BEGIN CERTIFICATE-----\n"
    "MIIDCzCCAfOgAwIBAgIUJ+sBoGjMt+tRMfYai0zD5BCiGpEwDQYJKoZIhvcNAQEL\n"
    "BQAwFDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIwODEzNDEwOVoYDzIxMjYx\n"
    "MTE0MTM0MTA5WjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwggEiMA0GCSqGSIb3DQEB\n"
    "AQUAA4IBDwAwggEKAoIBAQDHma2exs9rpZiQP/jMct5aSMD3mcuwbAOTqMp1KQ1b\n"
    "ZjG9nYUOjdDWmi0SqVRQ1Vg9twZq6N6b3sR8xYYPSj40pkxw2Pg8p5nxdOHnS/NL\n"
    "TvWkeTGiLssIo/FJthmkNDfMo5wTK16zIBRkyNB1PbQU5z4f/p9Wviezfs9iIL2G\n"
    "wbtcMe7YbpLdXE99I3jp70fDdTny4Dyz/FvzcWRHc7rVw6euXrcv3aO/UlrUIzAX\n"
    "3mDBx9Fu3gbAEW+HPXZTbLZqT2wI6IKIbiIt7CocPgowOOWsn2RphZedvdy4oIkM\n"
    "IQWJQcEoovdGZSsC4tyqcyfCO+Sn3mcWuePZTvj951qNAgMBAAGjUzBRMB0GA1Ud\n"
    "DgQWBBT2xz1xl9xFt72skN9WMZ9YuTuvLjAfBgNVHSMEGDAWgBT2xz1xl9xFt72s\n"
    "kN9WMZ9YuTuvLjAPBgNVHRMBAf8EBTADAQH/MA0GCSqGSIb3DQEBCwUAA4IBAQC5\n"
    "JzCMFZ55UiECl/Tgdh2Nz99gY5/YBcWzUoM2tcBirGgmIHphdgHZtJ7t9s8faI1T\n"
    "N2jZ4cuJ3yDFCnztzb1d0XsL084DifDQ29RbALuPOVtoMOBYGCfaP1CWtZIKl/RH\n"
    "c+GnZx+1ugR4ud7/18lTmy1gre5sdcTQ3IvgE0E1dOR96DCGJJtIy0vjW673Qe4X\n"
    "8sWzlVdBPLM9mVwTyf/r7y5QzFTcMKI1dU2wxrUfYTswz0o29fwP6Kk869Rm1iJk\n"
    "jERQ1z0ffYzYkmtsL4zOO7BuJppyUm8z/ThzbJ6UMqVedDW7eQ5KuTcmslOPnQiV\n"
    "+3xAyTYvxfn2kJk/L5eE\n"
    "-----END CERTIFICATE-----\n";

inline const QByteArray cle = "-----BEGIN PRIVATE KEY-----\n"
                              "MIIEvAIBADANBgkqhkiG9w0BAQEFAASCBKYwggSiAgEAAoIBAQDHma2exs9rpZiQ\n"
                              "P/jMct5aSMD3mcuwbAOTqMp1KQ1bZjG9nYUOjdDWmi0SqVRQ1Vg9twZq6N6b3sR8\n"
                              "xYYPSj40pkxw2Pg8p5nxdOHnS/NLTvWkeTGiLssIo/FJthmkNDfMo5wTK16zIBRk\n"
                              "yNB1PbQU5z4f/p9Wviezfs9iIL2GwbtcMe7YbpLdXE99I3jp70fDdTny4Dyz/Fvz\n"
                              "cWRHc7rVw6euXrcv3aO/UlrUIzAX3mDBx9Fu3gbAEW+HPXZTbLZqT2wI6IKIbiIt\n"
                              "7CocPgowOOWsn2RphZedvdy4oIkMIQWJQcEoovdGZSsC4tyqcyfCO+Sn3mcWuePZ\n"
                              "Tvj951qNAgMBAAECggEAXhmsictu5HAokfEm6bRJ8cSU/OZL6juyH/4WnM+i1XFD\n"
                              "iAJoRWlEiLgdAcxEzOsX89iCtQpeUJvghHZW8oRs+UNhjF4uAeJ+KCCTlAjxhZKP\n"
                              "KmBcrvpijAtGaRrp0ckweVC09zCeL9Ky6qTl6jAR4zz1w/21vx5c9zmUqc2HrKx5\n"
                              "tS3LP2tF+kkp7hh/bjfEG+jK1x9b+j7Z3+ZD4npK8XLJu0yB+HZzD5B0fxRbX5kV\n"
                              "kHnhSMgByRQYrPe274fnOe1kXTFr7KEE80JTtPrQWunvOWoV0excRO9wsytrojel\n"
                              "c0gfzMyfeZRmiEq/QgPLeYGEqwBgEzfDXWlhU0kLXQKBgQDtRBGFdXuvoKDGzh8x\n"
                              "sITlyBPQZ2oG//VcNfmHfHMKZ4UKiKcsdCBLUcGjSpiIZ2AjbxhPl2c/hwyN37Qt\n"
                              "FAQFHUWecBhlOw8Q643wtHn7rbKA3qkm2mMTulXP5vNFArCOzNao79CNb8joGMQl\n"
                              "A28YXaDvCdAx7psS0YVc19CEPwKBgQDXXENfkxmvkEqmMd4YBgsSIulyfnGE8Q95\n"
                              "Ygs3G6t1x3D0pHntkoxoB5cYqjRj1K5JTr8JUF1tieurob/sENygapJBkuYYXRTQ\n"
                              "vsx/W6og1wCjZjlCvM/SyAImCQxnECX4hauwPQcKj4NDSBnmHrenlI3ZpjMrRn8o\n"
                              "FfECmDp+MwKBgGkicGEi3dvE4Xk2fLwX68umDKGcMW9InABwKlHO42sI0/sG8ozQ\n"
                              "KD83ywYAV/aZWBBbefpKrIWJ4hY7uir/Y4ign+jE4wp4UQS+W/b9AdBz91UDVRDS\n"
                              "VHS5bKzjOYiq2HFucvAI0/DYR74Qu1lrXB7/3gAN6SM3B6AfF2k8eDkhAoGAULCe\n"
                              "AbJQ3mnWvlxS1Xd2MG5qP17G08OqQ5WLlDNG09NNLCxwDqZo+xVU9IXZKUpnnsnl\n"
                              "Y+z7hG43oc/x49YRg/1KHU2X7qr5gJjscA99N962u4IylCHAUD5mJ7AeOINhZrNW\n"
                              "t6q196v7x3q9UW5S63QKjfDqnR1FyVQnQAyfZecCgYA3BL60tH22dWa3TAL7ScnK\n"
                              "vaVzGpa4vHz9yoMU1S7ZJ7vSYNL/OCf1p8FZii0WLeQio8DTgmkAuM93ZIqj9Z/d\n"
                              "PNIIiitvQyEyBCwV9eVh9sbsU8NVwMzewiBNfl0kVGDKlrlKXlWuG2MBnLQXG9j8\n"
                              "oWpEuKS0EIS47zuZ/TqEQw==\n"
                              "-----END PRIVATE KEY-----\n";

} // namespace CertificatEssai

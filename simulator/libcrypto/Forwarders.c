/* libcrypto-3-x64.dll for Wine: takes Windows calls and passes them to the host's real libcrypto.
 * Windows' long has 32 bits where the host's has 64. */

#include <openssl/x509.h>
#include <stdint.h>

#define WINDOWS_CALL __attribute__((ms_abi))

WINDOWS_CALL X509* forward_d2i_X509(X509** reuse, const unsigned char** position, int32_t length)
{
    return d2i_X509(reuse, position, length);
}

WINDOWS_CALL void forward_X509_free(X509* certificate)
{
    X509_free(certificate);
}

WINDOWS_CALL ASN1_INTEGER* forward_X509_get_serialNumber(X509* certificate)
{
    return X509_get_serialNumber(certificate);
}

WINDOWS_CALL int32_t forward_ASN1_INTEGER_get(const ASN1_INTEGER* integer)
{
    const long number = ASN1_INTEGER_get(integer);
    return number < INT32_MIN || number > INT32_MAX ? -1 : (int32_t)number;
}

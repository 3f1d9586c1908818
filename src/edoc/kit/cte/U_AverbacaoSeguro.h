#pragma once

// The endorsement of a CT-e's cargo insurance at the insurer's web service
// (AT&M's ATMWebSvr, SOAP 1.1): the authorised CT-e, or its cancellation, is
// sent with the insurer's credentials and the answer read into a record the
// consoles log and store. The service's address is the setting AVERBACAO_URL
// (an https address is checked against the system's CAs, or the PEM file of
// the setting AVERBACAO_CA); AVERBACAO_TIMEOUT_MS bounds a call (30 s by
// default). The insurer's password is the setting AVERBACAO_SENHA_<id of the
// insurer> when given, else the insurer's row; it is never logged.

#include <string>

enum class TTipoRetorno {
    trAverbado,
    trErroAverbacao,
    trTeste,
    trNaoUtilizaWebService,
    trNaoPossuiSeguradora
};

// What is sent for one CT-e.
struct TEnvioAverbacao {
    bool utilizaWebService = false;
    std::string usuario;
    std::string senha;
    std::string codAtm;
    std::string xmlCte;
    std::string xmlCteCancel;
    // 1 or 0 (web service used or not) when an endorsable insurance exists,
    // -1 when none.
    int retorno = -1;
};

// The insurer's answer.
struct TXMLAverbacao {
    std::string XML;
    std::string NumDoc;
    std::string SerieDoc;
    std::string FilialDoc;
    std::string CNPJEmissor;
    std::string DataAverbacao;  // dd/mm/yyyy
    std::string HoraAverbacao;  // hh:mm:ss
    std::string ProtocoloAverbacao;
    std::string CodigoErro;
    std::string ValorEnviado;
    std::string ValorEsperado;
    std::string Limite;
    std::string DescCompletaErro;
    TTipoRetorno tipoRetorno = TTipoRetorno::trNaoPossuiSeguradora;
};

// Mode 0 endorses the authorised CT-e, mode 1 its cancellation. A CT-e
// without endorsable insurance, or whose insurer is not served through the
// web service, answers without any call. Transport and SOAP faults, and
// answers that are not well-formed XML or lack the result element, raise.
TXMLAverbacao AverbaCTe(int modo, double id_cte);

// The insurance data of the CT-e (its first endorsable insurance row).
TEnvioAverbacao carregaDadosAverbacao(double id_cte);

// The insurer's answer text read into the record; raises when it is not
// well-formed XML or has no AVERBADO, TESTE or ERRO element.
TXMLAverbacao lerRetornoAverbacao(const std::string& retorno);

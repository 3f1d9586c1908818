#pragma once

// The social-security withholding of an inbound service item, without the
// screen: the tax types an invoice's category allows with their REINF
// rates, the service classification, the withholding the database computes,
// the totals, and the legal-process lines that suspend part of it (summed
// over the processes of the item company's group).

#include <optional>
#include <string>

#include "framework/global/DataBaseAccess.h"
#include "platform/rtl/Currency.h"

// The principal total (withheld less subcontractors less processes), the
// additional total (withheld less processes) and their sum; exact.
struct TotaisPrevidencia {
    velta::rtl::Currency principal, adicional, geral;
};
TotaisPrevidencia calculaTotaisPrevidencia(velta::rtl::Currency retencaoPrincipal,
                                           velta::rtl::Currency subcontratado,
                                           velta::rtl::Currency processoPrincipal,
                                           velta::rtl::Currency retencaoAdicional,
                                           velta::rtl::Currency processoAdicional);

// The bases and rates the database computes the withholding from.
struct BasesPrevidencia {
    velta::rtl::Currency base, base15, base20, base25;
    double aliquota = 0, aliquota15 = 0, aliquota20 = 0, aliquota25 = 0;
};
struct RetencaoCalculada {
    velta::rtl::Currency principal, adicional;
};
RetencaoCalculada CalculaPrevidencia(const BasesPrevidencia& bases);

// A tax type valid for the invoice's category (input, with social-security
// withholding, allowed for every category or linked to this one), with the
// principal rate by the supplier (CPRB when it contributes on gross
// revenue).
struct TipoImpostoRetencao {
    std::string descricao;
    std::optional<double> aliquota, aliquota15, aliquota20, aliquota25;
    bool aliquotasDiversas = false;
};
std::optional<TipoImpostoRetencao> TipoImpostoItem(double codigoTipoImposto,
                                                   double sequencialCategoriaEntrada,
                                                   double codigoFornecedor);

// The description of a service classification; none when the code is not
// listed ("Código tipo serviço informado não foi encontrado.").
std::optional<std::string> DescricaoTipoServico(const std::string& codigo);

// "P" principal, "A" additional.
const char* TipoProcessoRetencao(int tipo);

// The refusal of a process line: a process without a value above 0.
std::string VerificaLinhaProcesso(velta::rtl::Currency valor, bool temProcesso);

// Stores a process line (new when `id` is 0) in one transaction, after its
// check; returns the key, 0 when refused (after the error box).
double GravaLinhaProcesso(double id, double sequencialItemEntrada, const std::string& tipo,
                          std::optional<double> idSuspensao, velta::rtl::Currency valor);

// The FROM and WHERE of an item's process lines of one kind whose process
// belongs to the company's group (:SEQUENCIAL_ITEM_ENTRADA, :TIPO,
// :CODIGO_EMPRESA): lines L, suspensions A, processes R, indicatives I,
// process types TP (outer).
extern const char* const kSqlProcessosItem;

// A process suspension with what a line shows of it (NUMERO_PROCESSO,
// DESCRICAO_TIPO_PROCESSO, CODIGO_SUSPENSAO, DESCRICAO_INDICATIVO_SUSPENSAO,
// DATA_DECISAO); none when there is no such suspension.
std::optional<velta::framework::Row> LinhaProcessoSuspensao(double idSuspensao);

// The sum of the item's lines of that kind whose process belongs to the
// company's group (its head company, then the company itself unless it is
// another company's branch).
velta::rtl::Currency valorTotalDosProcessos(double sequencialItemEntrada, double codigoEmpresa,
                                            const std::string& tipo);

#pragma once

// What a conversion of open titles into promissory notes checks and writes,
// without a screen: the commitment a new note may take, and the conversion
// record with its origin and destination items, the origins settled by the
// database with the conversion's settlement type.

#include <string>
#include <vector>

#include "platform/rtl/Variant.h"

namespace velta::settlement {

// "" when the commitment may go on a note of `empresa`, else the message:
// a group of type 'R' or 'I', and under a unified chart of accounts an
// active, financial, childless account of the company or of a company it
// is a branch of.
std::string VerificaEmpenhoConversao(const velta::rtl::Variant& empenho, double empresa,
                                     bool planoUnificado);

// The conversion of the client's `origens` into `destinos` on `data`, with
// the origins' settlement of type `tipoBaixa`; answers its key.
double GravaConversao(double data, double cliente, const std::vector<double>& origens,
                      const std::vector<double>& destinos, double tipoBaixa);

}  // namespace velta::settlement

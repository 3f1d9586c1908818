#pragma once

// The statements of the title's settlement history: every settlement of the
// title, the foreign currencies it was settled in and the liquidated totals
// per currency.

namespace velta::receivables {

// Q_Baixa: one row per settlement; parameter `sequencial`.
const char* SqlBaixa();
// Q_ConfigVelta: the account-keeping flag and the first two foreign
// currencies the title's bank settlements came in; parameter `sequencial`.
const char* SqlConfigVelta();
// Q_Resumo: the liquidated totals; parameters `sequencial`,
// `moeda_internacional1`, `moeda_internacional2`.
const char* SqlResumo();

}  // namespace velta::receivables

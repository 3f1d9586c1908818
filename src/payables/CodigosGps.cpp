/*
 * Keeps the GPS payment codes as a constant table and turns that table into a SELECT text, so a
 * search can offer the codes without a database table behind them. CodigosGps owns the single list
 * and SqlCodigosGps reads it afresh on each call. A code added to the list therefore appears in
 * the search with no other change here. The texts are joined into the SQL as literals, so the
 * quoting done in SqlCodigosGps has to hold for whatever the table contains.
 */
#include "payables/CodigosGps.h"

namespace velta::payables {

// Returns a reference to the one shared list, valid until the program ends, so callers need no
// copy of it. The same kind of payment can appear under several codes that differ in the
// identifier they ask for: an active-debt payment is 6440 with DEBCAD, 6408 with CNPJ, 6432 with
// CEI, 6467 with NIT/PIS/PASEP and 6459 with NB. Choosing the code therefore also settles the
// document type.
const std::vector<CodigoGps>& CodigosGps() {
    // Built on the first call, once even if several threads call together, and constant
    // afterwards. The rows are grouped by document type and not sorted by code, so a look-up by
    // code must scan the list. Each code appears once, but nothing checks this: a repeated one
    // would show up as two rows in the search. The types in use skip "4" and "5", so they must not
    // be treated as a continuous range.
    static const std::vector<CodigoGps> codigos = {
        {1201, "Contribuinte Individual - Recolhimento Mensal - DEBCAD", "1"},
        {3204, "Pagamento de Acréscimos Legais - DEBCAD", "1"},
        {4006, "Pagamento de Parcelamento - DEBCAD", "1"},
        {6440, "Pagamento de Dívida Ativa Débito - DEBCAD", "1"},
        {6009, "Pagamento de Dívida Ativa Débito - Referência (Preenchimento exclusivo pelo INSS)",
         "2"},
        {6106,
         "Pagamento de Dívida Ativa Parcelamento - Referência (Preenchimento exclusivo pelo "
         "INSS)",
         "2"},
        {6203, "Pagamento de Dívida Ativa Cobrança Amigável - Referência", "2"},
        {6300, "Pagamento de Dívida Ativa Cobrança Judicial - Referência", "2"},
        {8001, "Pagamento de Débito Ajuizado - Referência", "2"},
        {8109, "Depósito Judicial - Referência", "2"},
        {8133, "Depósito Judicial - Parcelamento Administrativo - Referência", "2"},
        {8141, "Depósito Judicial - Parcelamento Judicial - Referência", "2"},
        {8150, "Depósito Judicial - Dívida Ativa - Referência", "2"},
        {8168, "Depósito Judicial - Recursal - Referência", "2"},
        {8176, "Depósito Judicial - Acréscimos Legais - Referência", "2"},
        {8206, "Depósito Judicial - Reclamatória Trabalhista - Referência", "2"},
        {8257, "Depósito Judicial - Outras Entidades - Referência", "2"},
        {2003, "Simples - CNPJ", "3"},
        {2011, "Simples - Recolhimento em Reclamatória Trabalhista - CNPJ", "3"},
        {2020, "Simples - Proprietário ou Dono de Obra - CNPJ", "3"},
        {2100, "Empresas em Geral CNPJ", "3"},
        {2119, "Empresas em Geral - Recolhimento Exclusivo para Outras Entidades - CNPJ", "3"},
        {2305, "Entidades Filantrópicas com Isenção Total ou Parcial - CNPJ", "3"},
        {2402, "Órgãos do Poder Público - CNPJ", "3"},
        {2437,
         "Órgãos do Poder Público - Recolhimento sobre Aquisição de Produto Rural do Produtor "
         "Pessoa Física - CNPJ",
         "3"},
        {2445,
         "Órgãos do Poder Público - Recolhimento sobre Contratação de Transportador "
         "Rodoviário Autônomo - CNPJ",
         "3"},
        {2500,
         "Recolhimento sobre a Receita Bruta de Espetáculos Desportivos e Contratos de "
         "Patrocínio - CNPJ",
         "3"},
        {2607, "Recolhimento sobre a Comercialização da Produção Rural - CNPJ", "3"},
        {2615,
         "Recolhimento sobre a Comercialização da Produção Rural - Exclusivo para o SENAR - "
         "CNPJ",
         "3"},
        {2631, "Contribuição Retida sobre a NF/Fatura da Empresa Prestadora de Serviço - CNPJ",
         "3"},
        {2640,
         "Contribuição Retida sobre a NF/Fatura da Prestadora de Serviço - CNPJ (Uso "
         "Exclusivo de Órgão do Poder Público)",
         "3"},
        {2909, "Reclamatória Trabalhista - CNPJ", "3"},
        {2917, "Reclamatória Trabalhista - Recolhimento Exclusivo para Outras Entidades - CNPJ",
         "3"},
        {3000, "Recolhimento de ARO - CNPJ", "3"},
        {4103, "Pagamento de Parcelamento - CNPJ", "3"},
        {4316, "Pagamento de Parcelamento de Órgão do Poder Público - CNPJ", "3"},
        {5037, "Parcelamento Especial - Pessoa Jurídica - CNPJ", "3"},
        {5045, "Parcelamento Especial - Órgão do Poder Público - CNPJ", "3"},
        {5053, "Parcelamento Especial - Entidades Filantrópicas - CNPJ", "3"},
        {5061, "Parcelamento Especial - Optantes pelo Simples - CNPJ", "3"},
        {5088, "Parcelamento Especial - Débitos Previdenciários - CNPJ", "3"},
        {5096, "Parcelamento Especial - Débitos de Outras Entidades - CNPJ", "3"},
        {5100, "Parcelamento Excepcional - Pessoa Jurídica - CNPJ", "3"},
        {5118, "Parcelamento Excepcional - Órgão do Poder Público - CNPJ", "3"},
        {5126, "Parcelamento Excepcional - Entidades Filantrópicas - CNPJ", "3"},
        {5134, "Parcelamento Excepcional - Optantes pelo Simples - CNPJ", "3"},
        {6408, "Pagamento de Dívida Ativa Débito - CNPJ", "3"},
        {2208, "Empresas em Geral CEI", "6"},
        {2216, "Empresas em Geral - Recolhimento Exclusivo para Outras Entidades - CEI", "6"},
        {2321, "Entidades Filantrópicas com Isenção Total ou Parcial - CEI", "6"},
        {2429, "Órgãos do Poder Público - CEI", "6"},
        {2658, "Contribuição Retida sobre a NF/Fatura da Prestadora de Serviço - CEI", "6"},
        {2682,
         "Contribuição Retida sobre a NF/Fatura da Prestadora de Serviço - CEI (Uso "
         "Exclusivo de Órgão do Poder Público)",
         "6"},
        {2704, "Recolhimento sobre a Comercialização da Produção Rural - CEI", "6"},
        {2712,
         "Recolhimento sobre a Comercialização da Produção Rural - Exclusivo para o SENAR - "
         "CEI",
         "6"},
        {2801, "Reclamatória Trabalhista - CEI", "6"},
        {2810, "Reclamatória Trabalhista - Recolhimento Exclusivo para Outras Entidades - CEI",
         "6"},
        {3107, "Recolhimento de ARO (Aviso para Regularização de Obra) - CEI", "6"},
        {6432, "Pagamento de Dívida Ativa Débito - CEI", "6"},
        {1007, "Contribuinte Individual - Recolhimento Mensal - NIT/PIS/PASEP", "7"},
        {1104, "Contribuinte Individual - Recolhimento Trimestral - NIT/PIS/PASEP", "7"},
        {1120,
         "Contribuinte Individual - Recolhimento Mensal com Dedução de 45% (Lei nº "
         "9.876/99) - NIT/PIS/PASEP",
         "7"},
        {1147,
         "Contribuinte Individual - Recolhimento Trimestral com Dedução de 45% (Lei nº "
         "9.876/99) - NIT/PIS/PASEP",
         "7"},
        {1406, "Segurado Facultativo - Recolhimento Mensal - NIT/PIS/PASEP", "7"},
        {1457, "Segurado Facultativo - Recolhimento Trimestral - NIT/PIS/PASEP", "7"},
        {1503, "Segurado Especial - Recolhimento Mensal - NIT/PIS/PASEP", "7"},
        {1554, "Segurado Especial - Recolhimento Trimestral - NIT/PIS/PASEP", "7"},
        {1600, "Empregado Doméstico - Recolhimento Mensal - NIT/PIS/PASEP", "7"},
        {1651, "Empregado Doméstico - Recolhimento Trimestral - NIT/PIS/PASEP", "7"},
        {1708, "Recolhimento após o Vencimento de Reclamatória Trabalhista - NIT/PIS/PASEP", "7"},
        {6467, "Pagamento de Dívida Ativa Débito - NIT/PIS/PASEP", "7"},
        {6459, "Pagamento de Dívida Ativa Débito - NB", "8"},
        {9008, "Pagamento de Benefício a ser Restituído - NB", "8"},
        {9016, "Pagamento de Benefício a ser Restituído - Segurado - NB", "8"},
        {4200, "Pagamento de Parcelamento - Número do Título de Cobrança", "9"},
        {4308, "Pagamento de Parcelamento Administrativo - Número do Título de Cobrança", "9"},
    };
    return codigos;
}

// Builds one SELECT per code and joins them with UNION ALL. The column titles are quoted aliases
// because they contain accents, lower case and a space. The result takes its titles from the first
// SELECT, and repeating them in the others changes nothing. The statement has no parameters and
// can be run as it is.
std::string SqlCodigosGps() {
    std::string sql;
    for (const CodigoGps& c : CodigosGps()) {
        std::string descricao;
        // An apostrophe is doubled so that it does not end the SQL literal: "D'Oeste" would go in
        // as "D''Oeste". No current description has one, but the loop lets one be added freely.
        // Going byte by byte does not break accented letters, since no byte of a multi-byte UTF-8
        // character equals an apostrophe.
        for (const char* p = c.descricao; *p != 0; ++p)
            descricao += *p == '\'' ? std::string("''") : std::string(1, *p);
        // An empty text marks the first code, which opens the statement; each later one is
        // preceded by UNION ALL. For 2100 the row reads 2100, 'Empresas em Geral CNPJ', '3': the
        // code goes in as a number and the type as text. The type is not escaped as the
        // description is, so it must stay free of apostrophes.
        sql += (sql.empty() ? "SELECT /*PRG #6018 */ " : " UNION ALL SELECT ") +
               std::to_string(c.codigo) + " \"Código\", '" + descricao + "' \"Descrição\", '" +
               c.tipo + "' \"Tipo documento\" FROM DUAL";
    }
    // The sort follows the last SELECT because it applies to the whole union, and it names the
    // type by its position, 3. Types are compared as text, which matches their numeric order only
    // while each has one digit. The order of the codes within a type is not fixed. The table must
    // not be empty, or this clause would be the whole statement.
    return sql + " ORDER BY 3";
}

}  // namespace velta::payables

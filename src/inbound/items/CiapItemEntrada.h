#pragma once

// The CIAP credit instalments of an inbound asset item, without the screen:
// the refusals before a generation, the proposed instalment value, the
// generation and deletion through the database, the instalment list with
// its year and month, and the check that the item's save and the screen's
// close run. Each routine works on the shared connection.

#include <string>
#include <vector>

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

// One row of the instalment list: year and month are those of the entry
// date plus k - 1 months for the k-th instalment.
struct ParcelaCiap {
    double id = 0;
    int numero = 0;
    std::string ano, mes;
    velta::rtl::Currency valor;
};

// What the check reads of the item and its invoice.
struct CiapItem {
    double sequencialItemEntrada = 0;
    int controlePatrimonial = 0;            // the category's asset control (1 = on)
    char operacao = '\0';                   // "A" acquisition, "T" transfer, "R" return
    int gerarCiap = 0;                      // GERAR_CIAP_BEM
    int numeroParcelas = 0;                 // NUMERO_PARCELA_CIAP_BEM
    velta::rtl::Currency valorCredito;      // VALOR_BASE_CIAP_BEM
    velta::rtl::TDateTime dataEntrada = 0;  // the invoice's DATA_ENTRADA
};

// The entry category's asset control and operation (0 and '\0' for none).
struct ControlePatrimonial {
    int controle = 0;
    char operacao = '\0';
};
ControlePatrimonial ControlePatrimonialCategoria(double sequencialCategoriaEntrada);

// What the check reads of a stored item (its CIAP columns), of its invoice
// (the entry date) and of the invoice's category.
CiapItem CiapItemGravado(double sequencialItemEntrada);

// An acquisition always credits in 48 instalments.
inline constexpr int kParcelasCiapAquisicao = 48;

// The value of one instalment: the credit over the number, to the fourth
// decimal (0 for none).
velta::rtl::Currency ValorParcelaCiap(velta::rtl::Currency valorCredito, int numeroParcelas);

// Refuses a generation: "O número de parcelas do CIAP deve ser informado.
// Por favor verifique!" without a number (tested first), "O Valor Crédito do
// CIAP deve ser maior que zero. Por favor verifique!" for a credit not above
// 0 (EAbort after the error box; nothing changed).
void VerificaGeracaoParcelasCiap(int numeroParcelas, velta::rtl::Currency valorCredito);

// Checks, then (re)creates the item's instalments through the database; a
// value of 0 (or any value in an acquisition, whose value is not typed)
// takes the credit over the number. Returns the value used.
velta::rtl::Currency GerarParcelasCiap(const CiapItem& item, velta::rtl::Currency valorParcela);

// Deletes the item's instalments, committed on their own.
void excluirCiapItem(double sequencialItemEntrada);

// The instalment list of an item (parameters SEQUENCIAL_ITEM_ENTRADA and
// DATA_AQUISICAO, the invoice's entry date): ID_ITEM_ENTRADA_BEM_CIAP,
// SEQUENCIAL_ITEM_ENTRADA, NUMERO_PARCELA, ANO, MES, VALOR and, on every
// row, TOTAL_PARCELAS (the sum of the item's instalments).
const char* SqlParcelasCiap();
// Changes one instalment's VALOR by its key (:OLD_ID_ITEM_ENTRADA_BEM_CIAP).
const char* SqlAlteraValorParcelaCiap();

// The item's instalments ordered by number.
std::vector<ParcelaCiap> ParcelasCiapItem(double sequencialItemEntrada,
                                          velta::rtl::TDateTime dataEntrada);

// Changes one instalment's value (the only column the list changes).
void AlteraValorParcelaCiap(double idParcela, velta::rtl::Currency valor);

// The message that refuses the item's save or the screen's close, empty when
// the instalments match: none generated, not as many as stated, or a sum
// (to 4 decimals) other than the credit.
std::string MotivoParcelasCiapInvalidas(const CiapItem& item);

// The check of the item's save and the screen's close: false after an
// information box with the reason.
bool validaSomaParcelaCIAPBem(const CiapItem& item);

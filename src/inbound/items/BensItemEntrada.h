#pragma once

// The fixed assets an inbound item brings, without the screen: the next free
// asset code, the check of an initial code against the other items of the
// company, the creation of a new item's assets (one per unit, coded from
// the initial code), the update of a changed item's asset, and the cost
// objects the item's location breakdown gives its assets on closing.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/rtl/Currency.h"
#include "platform/rtl/Variant.h"

// A column of the item row (Null when the row lacks it).
using CampoItem = std::function<velta::rtl::Variant(const char* coluna)>;

// The first free code: 1 when no asset exists, else the highest plus one.
double ProximoCodigoBem();

// Whether the code belongs to an asset of the company that another item
// brought (the initial-code exit refuses it: "O Código do Bem informado já
// existe! Por favor verifique").
bool CodigoBemDeOutroItem(const std::string& codigo, double sequencialItemEntrada,
                          double codigoEmpresa);

// The key of the company's asset with that code; 0 when none.
double retornaIdBem(double codigoBem, double codigoEmpresa);

// Creates the assets of a new item of an asset-controlled category ("A" or
// "T"; nothing otherwise or when the asset fields are all empty and no CIAP
// is generated): the item's units, then its assets replaced by one per unit
// coded from `codBemNew`; a code another item holds is replaced by the next
// free one. Returns the code used (empty when nothing was done).
std::string GerarBem(const CampoItem& item, int controlePatrimonial, char operacao,
                     const std::string& codBemNew);

// Copies a changed item's asset data onto the asset that carries its
// initial code (none when no asset has it).
void atualizaDadosBemPatrimonio(const CampoItem& item);

// Gives each breakdown row's cost object to as many of the item's assets as
// its quantity, in their order; stops when the assets run out.
void DistribuiObjetosCustoBens(double sequencialItemEntrada);

// The breakdown's total quantity.
double TotalLocalizacaoBem(double sequencialItemEntrada);

// An asset found by its code (any company) as the item's columns take it:
// DESCRICAO_BEM, ID_BEM, COMPLEMENTO_BEM, ID_CATEGORIA_BEM, ID_MARCA_BEM,
// ID_MODELO_BEM, NUMERO_SERIE_BEM, the depreciation, CODIGO_OBJETO_CUSTO_BEM,
// ID_LOCAL_BEM, RESPONSAVEL_BEM and the descriptions DESC_CATEGORIA,
// CODIGO_MARCA_BEM, DESC_MARCA_BEM, CODIGO_MODELO_BEM, DESC_MODELO_BEM,
// DESC_OBJETO_CUSTO, DESC_LOCAL. Empty when no asset has the code.
using ColunasItem = std::vector<std::pair<std::string, velta::rtl::Variant>>;
ColunasItem BemParaItem(const std::string& codigoBem);

// The depreciation base of an asset item: the average unit cost less the
// CIAP credit of one unit (the cost to its fourth decimal). None (the base is
// kept) when the base is already set and nothing it follows changed.
std::optional<velta::rtl::Currency> BaseDepreciacaoBem(velta::rtl::Currency baseAtual,
                                                       double custoMedio,
                                                       velta::rtl::Currency baseCiap,
                                                       bool algoMudou);

// The refusal of an item save whose CIAP credit of one unit is not below its
// unit value (both 0 refuse too); empty when the credit is below.
std::string MotivoCiapAcimaDoUnitario(velta::rtl::Currency valorBaseCiap, double valorUnitarioItem);

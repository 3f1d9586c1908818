#pragma once

// The fixed assets an inbound item brings, without the screen: the next free
// asset code, the check of an initial code against the other items of the
// company, the creation of a new item's assets (one per unit, coded from
// the initial code), the update of a changed item's asset, and the cost
// objects the item's location breakdown gives its assets on closing.

#include <functional>
#include <string>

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

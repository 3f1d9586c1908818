#pragma once

// The import data of an inbound item, without the screen: the exporter and
// the additions' manufacturer (active suppliers), the intermediary, what the
// intermediary kind and the transport way leave shown and stored, the
// addition checks and their store, and the remittance note a good coming
// back from storage refers to.

#include <optional>
#include <string>

#include "platform/rtl/Currency.h"

// An active supplier by its code, with its entity and name.
struct FornecedorImportacao {
    double idEntidade = 0;
    std::string razaoSocial;
};
std::optional<FornecedorImportacao> FornecedorAtivo(const std::string& codigoFornecedor);
// The search of the exporter and of the manufacturer: the active suppliers
// ("Código", "Razão Social", "CGC", "Fantasia") by name.
const char* SqlFornecedoresAtivos();

// The name of an entity by its id.
std::optional<std::string> NomeEntidade(const std::string& idEntidade);

// "Importação por conta e ordem" (1) and "Importação por encomenda" (2), by
// the radio group's index, show the intermediary; any other empties it.
bool IntermediadorVisivel(int indiceTipoIntermediador);
// "Marítima" (index 0) shows the additional maritime value; any other way
// zeroes it.
bool ViaMaritima(int indiceViaTransporte);

// The refusal of an addition: "O campo número adição deve ser informado!" or
// "Código do Fabricante inválido ou não informado!"; empty when it may be
// stored.
std::string VerificaAdicao(const std::string& numeroAdicao, const std::string& codigoFabricante);

// Stores an addition (new when `id` is 0) in one transaction; returns its
// key.
double GravaAdicao(double id, double sequencialItemEntrada, const std::string& numeroAdicao,
                   const std::string& codigoFabricante, velta::rtl::Currency desconto);

// The key of the first outbound storage-remittance note of that number to
// the invoice supplier's entity with an item of the material; none when
// there is none ("Atenção! Nota Remessa não localizada. Por favor verifique.").
std::optional<double> NotaRemessaItem(const std::string& numero, double codigoFornecedor,
                                      double codigoMaterial);
// The search of those notes ("Nota Saída", "Data Saída", each once) by
// departure date; parameters FORNECEDOR (the invoice's supplier) and
// MATERIAL (the item's).
std::string SqlNotasRemessa();

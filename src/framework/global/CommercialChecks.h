#pragma once

// Checks that screens make on the database before they accept a document or
// an action: bank-slip printing, order categories, entities, CNPJ, truck
// weighings of a load, the CT-e permission, SEFAZ taxpayer queries, and a
// few single answers of database packages. Those that talk to the person
// say so; the others only answer.

#include <string>
#include <string_view>

#include "platform/rtl/DateTime.h"

// A slip layout is homologated for the collection species and bank account
// (VELTA_FIN.HOMOLOGACAO_BOLETO). When it is not and avisar is set, a
// warning box names the account text and the species.
bool BoletoHomologado(std::string_view conta, bool avisar, double especie, double contaId);

// The receivable title's slip may be printed: its layout is homologated for
// its species and effective account (the title's corresponding account, else
// its own, else its bank's), and its invoice's NF-e, when issued normally,
// is authorised. Otherwise false with a warning box (none when the title or
// its account is unknown). The first argument is not read.
bool ValidaImpressaoBoletoTitulo(std::string_view ignorado, double titulo);

// Every group of the invoice's receivable titles (by species and effective
// account) passes ValidaImpressaoBoletoTitulo with its smallest title; each
// failing group shows its message.
bool ValidaImpressaoBoletosNota(double nota);

// Category 0 is true without a query; an inactive category or an unknown one
// shows its box and answers false.
bool CategoriaPedidoAtiva(double categoria);

// Ends the action silently (after a warning) when the database user's
// employee row forbids handling CT-e.
void VerificaPermissaoCTe();

// Appends to `mensagens` what stops the weighing from being tied to the load.
void ValidaPesagemRomaneio(std::string& mensagens, double romaneio, double pesagem);

// ATIVA of the entity (VELTA_VEN.ENTIDADE); 0 when there is no such entity.
int EntidadeAtiva(double entidade);

// The database function VELTA_MAT.CNPJ does not refuse the text, and it is
// not the empty mask "99.999.999/9999-99".
bool CNPJValido(std::string_view cnpj);

// The company's (0: the session's) SEFAZ query flag of the context
// ("ENTIDADE", "PEDIDO", "ROMANEIO", "EXPEDICAO", "FATSAIDA",
// "OCORIGINACAO", "FATORIGINACAO") is 1 and the entity is not exempt. Any
// other context answers false.
bool ConsultaSefazAtiva(std::string_view contexto, double entidade, double empresa);

// False only for an entity (not 0) marked to skip the SEFAZ query.
bool EntidadeConsultaSefaz(double entidade);

// The region code of the client's state; "" when the client has no state
// (an unknown state gives "" as well). Also written to `regiao`.
std::string RetornaRegiaoUFCliente(double cliente);
std::string RetornaRegiaoUFCliente(std::string& regiao, double cliente);

// VELTA_FIN.PKG_TITULO_PAGAR.LiberacaoVencimentoPagar for the title.
int VerificaLiberacaoVencimento(std::string_view numeroTitulo, std::string_view usuarioLiberado,
                                velta::rtl::TDateTime vencimento, double fornecedor,
                                double empresa);

// VELTA_FIN.PKG_TITULO_RECEBER.FormataNumeroTituloReceber for the number;
// also written to `resultado`.
std::string NumeroTituloReceberFormatado(std::string_view numero, std::string_view separador,
                                         std::string_view formato, std::string& resultado,
                                         double parcela, double empresa);

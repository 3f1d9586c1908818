#pragma once

// "Comprovantes" as both electronic-document consoles run it: the delivery
// receipts (13 item lines a page) and the stub list of the selected
// invoices, printed or previewed as the options dialog says. Invoices
// neither authorised nor cancelled (normal emission, a category with fiscal
// validity) are left out and named; the others print.

class TRelacaoCanhotos;
namespace velta::db {
class Query;
}
namespace velta::ui {
class Component;
}

// 1 when the category of the invoice's order gives documents without fiscal
// validity, else 0.
int GeraDocSemValidadeFiscal(double id_nota_fiscal);

// The receipt flow on the console's selection (`selecao`, already taken;
// `selecionadas` is the console's query over key 1, reopened for the stub
// list). Its own refusals end it silently.
void ImprimirComprovantes(velta::ui::Component* owner, velta::db::Query& selecao,
                          velta::db::Query& selecionadas, TRelacaoCanhotos& canhotos);
// The stub list of the invoices of key 1 (`selecionadas` reopened), on the
// screen or the printer.
void ImprimirRelacaoCanhotos(TRelacaoCanhotos& relacao, velta::db::Query& selecionadas,
                             bool visualiza);

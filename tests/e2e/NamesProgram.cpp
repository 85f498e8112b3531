// The program as it runs with a small database's schema read: the screen-reader cases of the
// names offered run on it. Its start is the program's own.
#include "app/GeneratorApp.h"
#include "app/ProgramSettings.h"
#include "app/SchemaNames.h"
#include "framework/qt/Application.h"

CGeneratorApp theApp;

int main(int argc, char** argv)
{
    auto shop = std::make_shared<schema::Schema>();
    shop->database = "shop.db";
    shop->defaultSchema = "main";
    shop->tables = {
        {"archive", "orders", false, {{"id", "integer"}}},
        {"main", "customers", false, {{"id", "integer", false}, {"name", "text"}}},
        {"main", "order_lines", false, {{"order_id", "integer"}, {"amount", "numeric"}}},
        {"main", "orders", false, {{"id", "integer", false}, {"customer_id", "integer"}, {"placed", "date"}}},
        {"main", "recent_orders", true, {{"id", "integer"}, {"placed", "date"}}},
    };
    OfferSchemaNames(shop);
    return fw::qt::RunApplication(theApp, argc, argv, ProgramToolkitSettings());
}

// Placeholder translation unit; the headless front end lands with the driver.

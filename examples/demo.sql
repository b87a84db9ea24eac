-- The demo database of the designer's demo form: appointments for the planner.
CREATE TABLE Appointments (
    Id INTEGER PRIMARY KEY,
    Subject TEXT NOT NULL,
    StartTime TEXT NOT NULL,
    EndTime TEXT NOT NULL,
    Notes TEXT,
    Resource TEXT
);
INSERT INTO Appointments (Subject, StartTime, EndTime, Notes, Resource) VALUES
    ('Stand-up', '2026-12-22 09:00', '2026-12-22 09:15', 'Daily', 'Room A'),
    ('Design review', '2026-12-22 10:00', '2026-12-22 11:00', 'Colour dialog', 'Room B'),
    ('Release planning', '2026-12-23 14:00', '2026-12-23 15:30', NULL, 'Room A');
CREATE TABLE Resources (Id INTEGER PRIMARY KEY, Name TEXT NOT NULL);
INSERT INTO Resources (Name) VALUES ('Room A'), ('Room B');
